#!/usr/bin/env python3
"""Writes quorvex.html: page.html with its style sheet, the program's
JavaScript glue, its WebAssembly module in base64, the zip writer and the
page's script put in place of their "inline:" lines.

    assemble_page.py WEB_SOURCE_DIR QUORVEX_EXPORT_JS QUORVEX_EXPORT_WASM OUTPUT_HTML
"""
import base64
import os
import re
import sys

INLINE = re.compile(r"^(?:/\* inline: (\S+) \*/|// inline: (\S+))$")


def main():
    source_dir, glue, wasm, output = sys.argv[1:5]
    with open(os.path.join(source_dir, "page.html"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = []
    for line in lines:
        match = INLINE.match(line.strip())
        if not match:
            out.append(line)
            continue
        name = match.group(1) or match.group(2)
        if name == "quorvex-export.wasm":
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
