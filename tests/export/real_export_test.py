#!/usr/bin/env python3
"""The databases of real handhelds through quorvex-export.

Each file exports to JSON that Python's json module parses, and the texts in
it equal what the platform's converter (the iconv program) makes of the raw
bytes quorvex prints for the same records: Memo texts, Address fields and
category names, Datebook descriptions and notes, the Doc text. The Japanese
address book is read with --charset shift-jis, the others with palm-latin;
without --charset each gives the same output.

Usage: real_export_test.py QUORVEX QUORVEX-EXPORT
The files are in the folder $QUORVEX_REAL_DATA; without it the test is
skipped (exit status 77). Exit status 1 when a check fails.
"""

import json
import os
import shutil
import subprocess
import sys

SKIPPED = 77

# File, the character set of its texts for quorvex-export and for iconv.
FILES = [
    ("MemoDB.pdb", "palm-latin", "CP1252"),
    ("AddressDB-LifeDrive.pdb", "palm-latin", "CP1252"),
    ("AddressDB-Palm V-FR.pdb", "palm-latin", "CP1252"),
    ("AddressDB-Palm V-JP.pdb", "shift-jis", "CP932"),
    ("DatebookDB.pdb", "palm-latin", "CP1252"),
    ("ToDoDB.pdb", "palm-latin", "CP1252"),
    ("ExpenseDB.pdb", "palm-latin", "CP1252"),
    ("OnBoardHeaderV40.pdb", "palm-latin", "CP1252"),
]

ADDRESS_FIELDS = [
    "lastName", "firstName", "company", "phone1", "phone2", "phone3",
    "phone4", "phone5", "address", "city", "state", "postalCode", "country",
    "title", "custom1", "custom2", "custom3", "custom4", "note"]


class Failure(Exception):
    pass


def run(command, folder):
    r = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL,
                       capture_output=True)
    if r.returncode != 0 or r.stderr:
        raise Failure("%s: status %d, %r" % (" ".join(command), r.returncode,
                                             r.stderr[:300]))
    return r.stdout


def iconv(raw, charset):
    r = subprocess.run(["iconv", "-f", charset, "-t", "UTF-8"], input=raw,
                       capture_output=True)
    if r.returncode != 0:
        raise Failure("iconv -f %s: %r" % (charset, r.stderr))
    return r.stdout.decode("utf-8")


def expect(what, got, expected):
    if got != expected:
        raise Failure("%s: %r, expected %r" % (what, got, expected))


def memo_texts(raw):
    """The memo texts of quorvex -separator: each after its line."""
    texts = []
    # Each text is followed by the line feed quorvex adds.
    for line in raw[:-1].split(b"\n"):
        if line.startswith(b"==== Memo ======== RecNo:"):
            texts.append([])
        else:
            texts[-1].append(line)
    return [b"\n".join(t) for t in texts]


def csv_fields(line):
    """quorvex's CSV quotes every field and escapes nothing."""
    assert line.startswith(b'"') and line.endswith(b'"')
    return line[1:-1].split(b'","')


def as_quorvex_prints(text, reading):
    """A JSON text and its reading the way quorvex's CSV writes the field:
    line feeds as \\n, the reading after the separator 0x01, shown as |."""
    if reading is not None:
        text += "\x01" + reading
    return text.replace("\n", "\\n").replace("\x01", "|")


def check_memo(doc, raw, charset):
    texts = memo_texts(raw)
    expect("memo count", len(doc["records"]), len(texts))
    for record, text in zip(doc["records"], texts):
        expect("memo %d" % record["index"], record["text"],
               iconv(text, charset))


def check_address(doc, raw, charset):
    lines = raw.rstrip(b"\n").split(b"\n")
    expect("entry count", len(doc["records"]), len(lines))
    for record, line in zip(doc["records"], lines):
        columns = csv_fields(line)
        expect("category of %d" % record["index"], record["category"]["name"],
               iconv(columns[0], charset))
        for i, name in enumerate(ADDRESS_FIELDS):
            value = record["fields"][name] or ""
            reading = record["fields"].get(name + "Reading")
            expect("%s of %d" % (name, record["index"]),
                   as_quorvex_prints(value, reading),
                   iconv(columns[1 + i], charset))
        for p, phone in enumerate(record["phones"]):
            expect("label of phone %d of %d" % (p, record["index"]),
                   phone["label"], iconv(columns[20 + p], charset))


def check_datebook(doc, raw, charset):
    lines = raw.rstrip(b"\n").split(b"\n")
    expect("appointment count", len(doc["records"]), len(lines))
    for record, line in zip(doc["records"], lines):
        columns = csv_fields(line)
        expect("description of %d" % record["index"], record["description"],
               iconv(columns[0], charset))
        expect("date of %d" % record["index"], record["date"].replace("-", "/"),
               columns[1].decode())
        expect("start of %d" % record["index"], record["start"],
               columns[2].decode())
        expect("note of %d" % record["index"],
               record["note"].replace("\n", "\\n"), iconv(columns[6], charset))


def check_doc(doc, raw, text_export, charset):
    body = raw.split(b"\n", 1)[1]
    expect("Doc text", doc["text"], iconv(body, charset))
    expect("Doc as text", text_export.decode("utf-8"), doc["text"])


def check_file(quorvex, export, folder, name, charset, iconv_charset):
    out = run([export, "-f", "json", "-c", charset, name], folder)
    doc = json.loads(out.decode("utf-8"))
    header = run([quorvex, "-header", name], folder).decode("latin-1")
    expect("record count", "nRec: %d" % doc["header"]["records"] in header,
           True)
    creator = doc["header"]["creator"]
    if creator == "memo":
        check_memo(doc, run([quorvex, "-separator", name], folder),
                   iconv_charset)
    elif creator == "addr":
        check_address(doc, run([quorvex, name], folder), iconv_charset)
        if charset == "shift-jis":
            # The name and its reading, split at 0x01.
            fields = doc["records"][0]["fields"]
            expect("Japanese name", fields["lastName"], "\u7530\u4e2d")
            expect("its reading", fields["lastNameReading"],
                   "\u305f\u306a\u304b")
            check_readme_jq(out)
    elif creator == "date":
        check_datebook(doc, run([quorvex, name], folder), iconv_charset)
    elif creator == "REAd":
        check_doc(doc, run([quorvex, name], folder),
                  run([export, "-f", "text", name], folder), iconv_charset)
    elif creator == "todo":
        expect("ToDo descriptions", all(r["description"]
                                        for r in doc["records"]), True)


def check_readme_jq(json_text):
    """The README's jq example prints the plain names."""
    if not shutil.which("jq"):
        return
    r = subprocess.run(
        ["jq", "-r", ".records[] | [.fields.lastName, .fields.firstName, "
         ".category.name] | @tsv"], input=json_text, capture_output=True)
    first = r.stdout.decode("utf-8").split("\n")[0]
    expect("jq's first line", first.split("\t")[:2],
           ["\u7530\u4e2d", "\u592a\u90ce"])


def check_auto(export, folder, name, charset):
    """Without -c, each file is read in the set it was written in: the same
    output, byte for byte, as with -c, but for the header's word on how the
    set was chosen."""
    for format_options in ([], ["-f", "json"]):
        given = run([export, "-c", charset] + format_options + [name], folder)
        chosen = run([export] + format_options + [name], folder)
        if given.startswith(b"{"):
            given = json.loads(given.decode("utf-8"))
            chosen = json.loads(chosen.decode("utf-8"))
            expect("chosen how", (given["header"].pop("charsetFrom"),
                                  chosen["header"].pop("charsetFrom")),
                   ("option", "texts"))
        expect("%s without -c" % " ".join(format_options or ["default"]),
               chosen == given, True)


def main():
    quorvex, export = sys.argv[1], sys.argv[2]
    folder = os.environ.get("QUORVEX_REAL_DATA")
    if not folder:
        print("QUORVEX_REAL_DATA is not set: real databases skipped")
        return SKIPPED
    failed = 0
    for name, charset, iconv_charset in FILES:
        try:
            check_file(quorvex, export, folder, name, charset, iconv_charset)
            check_auto(export, folder, name, charset)
            print("ok   %s" % name)
        except (Failure, ValueError, KeyError) as e:
            print("FAIL %s: %s" % (name, e))
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
