#!/usr/bin/env python3
"""Parses JSON documents with Python's json module and prints every leaf.

Usage: json_facts.py FILE
       json_facts.py --check FILE...
FILE holds one JSON document or several one after another (as quorvex-export
writes for several databases on standard output). Each leaf value is printed
as a line PATH=VALUE: PATH the keys and array indexes from the top, joined by
dots and led by the document's number when there are several; VALUE the
leaf as compact JSON in UTF-8. An empty array or object is a leaf ([] or {}).
The bytes must be UTF-8 and the documents valid JSON; otherwise a line
"error: WHY" and exit status 1. With --check nothing is printed for the
files that parse, "error: FILE: WHY" for each one that does not.
"""

import json
import sys


def leaves(value, path, out):
    if isinstance(value, dict) and value:
        for k, v in value.items():
            leaves(v, path + [k], out)
    elif isinstance(value, list) and value:
        for i, v in enumerate(value):
            leaves(v, path + [str(i)], out)
    else:
        out.append((".".join(path), json.dumps(value, ensure_ascii=False,
                                               separators=(",", ":"))))


def documents(text):
    decoder = json.JSONDecoder()
    docs = []
    at = 0
    while True:
        while at < len(text) and text[at] in " \t\r\n":
            at += 1
        if at == len(text):
            return docs
        doc, at = decoder.raw_decode(text, at)
        docs.append(doc)


def read_documents(path):
    with open(path, "rb") as f:
        docs = documents(f.read().decode("utf-8"))
    if not docs:
        raise ValueError("no document")
    return docs


def check(paths):
    failed = 0
    for path in paths:
        try:
            read_documents(path)
        except ValueError as e:
            print("error: %s: %s" % (path, e))
            failed = 1
    return failed


def main():
    if sys.argv[1] == "--check":
        return check(sys.argv[2:])
    try:
        docs = read_documents(sys.argv[1])
    except ValueError as e:
        print("error: %s" % e)
        return 1
    out = []
    for n, doc in enumerate(docs):
        leaves(doc, [str(n)] if len(docs) > 1 else [], out)
    sys.stdout.buffer.write("".join("%s=%s\n" % kv for kv in out)
                            .encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
