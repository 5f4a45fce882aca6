#!/usr/bin/env python3
"""Writes quorvex.html: page.html with its style sheet, the program's
JavaScript glue, its WebAssembly module in base64, the zone files, the zip
writer and the page's script put in place of their "inline:" lines.

    assemble_page.py WEB_SOURCE_DIR QUORVEX_EXPORT_JS QUORVEX_EXPORT_WASM
                     ZONE_FOLDER OUTPUT_HTML

The zone files are those of the zones ZONE_FOLDER/zone.tab lists and of
the names they are known by in the backward file, as they are, one after
another (each its name, a NUL, its size in four bytes little-endian and its
bytes), gzip-compressed and in base64; without a zone.tab the page has none.
"""
import base64
import gzip
import os
import re
import sys

INLINE = re.compile(r"^(?:/\* inline: (\S+) \*/|// inline: (\S+))$")


def zone_names(zone_dir):
    names = set()
    table = os.path.join(zone_dir, "zone.tab")
    if not os.path.exists(table):
        return []
    with open(table, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                names.add(line.split("\t")[2].strip())
    # Browsers may name a zone by an older name, such as Asia/Calcutta.
    backward = os.path.join(zone_dir, "tzdata.zi")
    if os.path.exists(backward):
        with open(backward, encoding="utf-8") as f:
            for line in f:
                fields = line.split()
                if len(fields) == 3 and fields[0] == "L" and fields[1] in names:
                    names.add(fields[2])
    names.add("UTC")
    return sorted(n for n in names if os.path.isfile(os.path.join(zone_dir, n)))


def zone_archive(zone_dir):
    parts = []
    for name in zone_names(zone_dir):
        with open(os.path.join(zone_dir, name), "rb") as f:
            data = f.read()
        parts += [name.encode("ascii"), b"\0", len(data).to_bytes(4, "little"), data]
    return gzip.compress(b"".join(parts), mtime=0)


def main():
    source_dir, glue, wasm, zone_dir, output = sys.argv[1:6]
    with open(os.path.join(source_dir, "page.html"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = []
    for line in lines:
        match = INLINE.match(line.strip())
        if not match:
            out.append(line)
            continue
        name = match.group(1) or match.group(2)
        if name == "zones":
            text = base64.b64encode(zone_archive(zone_dir)).decode("ascii")
        elif name == "quorvex-export.wasm":
            with open(wasm, "rb") as f:
                text = base64.b64encode(f.read()).decode("ascii")
        else:
            path = glue if name == "quorvex-export.js" else os.path.join(source_dir, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
        # Inside a script or style element only its end tag ends it.
        if re.search(r"</(script|style)", text, re.IGNORECASE):
            sys.exit(f"assemble_page.py: {name} holds an end tag")
        out.append(text.rstrip("\n"))
    page = "\n".join(out)
    temporary = output + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
