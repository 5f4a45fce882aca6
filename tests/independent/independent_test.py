#!/usr/bin/env python3
"""Databases written by independent tools, read back by quorvex.

txt2pdbdoc writes Doc e-texts; Debian's Palm Perl modules (Palm::Memo,
Palm::Address, Palm::Datebook, driven by the write_*.pl scripts beside this
file) write Memo, Address and Datebook databases. Each case writes a
database from the content below, converts it with quorvex and compares what
comes back with what the content says quorvex must print.

Usage: independent_test.py QUORVEX-BINARY
Exit status 0 when every case passes, 1 when one fails, 77 (skipped) when
the writers are not installed.
"""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77


class Failure(Exception):
    pass


# ---- Running quorvex ---------------------------------------------------------

class Quorvex:
    def __init__(self, binary, workdir):
        launcher = os.environ.get("QUORVEX_LAUNCHER")
        self.command = ([launcher] if launcher else []) + [
            os.environ.get("QUORVEX_BIN") or binary]
        self.workdir = workdir
        self.env = dict(os.environ)
        self.env.pop("TZ", None)

    def run(self, *args):
        """Standard output of a run that must succeed and print no error."""
        r = subprocess.run(self.command + list(args), cwd=self.workdir,
                           env=self.env, stdin=subprocess.DEVNULL,
                           capture_output=True)
        if r.returncode != 0 or r.stderr:
            raise Failure("quorvex %s: status %d, error stream %r"
                          % (" ".join(args), r.returncode, r.stderr[:200]))
        return r.stdout


def expect_equal(what, got, expected):
    if got == expected:
        return
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
              min(len(got), len(expected)))
    raise Failure("%s: %d bytes, expected %d; first difference at byte %d:\n"
                  "  got      %r\n  expected %r"
                  % (what, len(got), len(expected), at,
                     got[max(0, at - 40):at + 40],
                     expected[max(0, at - 40):at + 40]))


# ---- Writers -----------------------------------------------------------------

def missing_writers():
    missing = []
    if shutil.which("txt2pdbdoc") is None:
        missing.append("txt2pdbdoc")
    probe = subprocess.run(
        ["perl", "-MJSON::PP", "-MPalm::PDB", "-MPalm::Memo", "-MPalm::Address",
         "-MPalm::Datebook", "-e", "1"], capture_output=True) \
        if shutil.which("perl") else None
    if probe is None or probe.returncode != 0:
        missing.append("libpalm-perl")
    return missing


def to_json(value):
    """JSON whose strings carry bytes as the code points 0 to 255."""
    if isinstance(value, bytes):
        return value.decode("latin-1")
    if isinstance(value, dict):
        return {k: to_json(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [to_json(v) for v in value]
    return value


def write_with_perl(workdir, script, content, name):
    content_path = os.path.join(workdir, name + ".json")
    with open(content_path, "w", encoding="ascii") as f:
        json.dump(to_json(content), f)
    subprocess.run(["perl", os.path.join(HERE, script), content_path,
                    os.path.join(workdir, name)], check=True)


def file_order(records):
    """The order in which Palm::PDB stores records: those it marks deleted
    with the bit 0x80 (a deletion without archival) go to the end."""
    return ([r for r in records if r.get("deleted") != "expunge"] +
            [r for r in records if r.get("deleted") == "expunge"])


def stored_category(record):
    """The low four bits of the attribute byte as Palm::PDB writes them: for
    a deleted record it keeps the archive flag (0x08) there in place of the
    category."""
    return {"expunge": 0, "archive": 8}.get(record.get("deleted"),
                                            record.get("category", 0))


def is_marked(record):
    """Only the deletion without archival sets the delete bit 0x80."""
    return record.get("deleted") == "expunge"


# ---- Memo --------------------------------------------------------------------

MEMO_CATEGORIES = [b"Work", b"Personal", b"Caf\xe9s"]
MEMOS = [
    {"text": b"Groceries\nmilk\neggs", "category": 1},
    {"text": b"Caf\xe9 \x95 bullet, \"quotes\", commas\ttab\r\nnext line",
     "category": 2},
    {"text": b"", "category": 0},
    {"text": b"".join(b"line %04d of a long memo\n" % i for i in range(150)),
     "category": 1},
    {"text": b"expunged memo", "category": 2, "deleted": "expunge"},
    {"text": b"archived memo", "category": 1, "deleted": "archive"},
    {"text": b"last memo\n", "category": 3},
]


def memo_cases(q, workdir):
    write_with_perl(workdir, "write_memo.pl",
                    {"name": b"IndependentMemo",
                     "categories": MEMO_CATEGORIES, "records": MEMOS},
                    "memo.pdb")
    stored = file_order(MEMOS)
    expect_equal("memo texts", q.run("memo.pdb"),
                 b"".join(m["text"] + b"\n" for m in stored))
    expect_equal("memo texts under -deleted", q.run("-deleted", "memo.pdb"),
                 b"".join((b"__DELETED__\n" if is_marked(m) else b"") +
                          m["text"] + b"\n" for m in stored))
    expect_equal("memo separator lines", q.run("-separator", "memo.pdb"),
                 b"".join(b"==== Memo ======== RecNo: % 5d  CategoryNo: % 2d "
                          b"====\n" % (j, stored_category(m)) + m["text"] + b"\n"
                          for j, m in enumerate(stored)))
    dump = q.run("-appinf", "memo.pdb").split(b"\n")
    names = [b"Unfiled"] + MEMO_CATEGORIES + [b""] * (15 - len(MEMO_CATEGORIES))
    expect_equal("memo AppInf title", dump[0],
                 b"==== Memo AppInf ====================================")
    expect_equal("memo category names", b"\n".join(dump[2:18]),
                 b"\n".join(b"  category % 3d: %s" % (i, n)
                            for i, n in enumerate(names)))


# ---- Address -----------------------------------------------------------------

ADDRESS_FIELDS = ["name", "firstName", "company", "phone1", "phone2", "phone3",
                  "phone4", "phone5", "address", "city", "state", "zipCode",
                  "country", "title", "custom1", "custom2", "custom3",
                  "custom4", "note"]
# The labels a phone kind shows: kinds 0 to 4 take the labels of the fields
# phone1 to phone5, kinds 5 to 7 those of phone6 to phone8.
PHONE_LABEL_FIELDS = ["phone1", "phone2", "phone3", "phone4", "phone5",
                      "phone6", "phone7", "phone8"]
DEFAULT_PHONE_LABELS = [b"Work", b"Home", b"Fax", b"Other", b"E-mail", b"Main",
                        b"Pager", b"Mobile"]
ADDRESS_LABELS = {"phone1": b"B\xfcro", "phone6": b"Zentrale",
                  "phone8": b"Handy", "note": b"Notiz"}
ADDRESS_CATEGORIES = [b"Friends", b"Kollegen", b"Soci\xe9t\xe9"]


def phone_kinds(*kinds):
    return {"phone%d" % (i + 1): k for i, k in enumerate(kinds)}


ADDRESSES = [
    {"category": 1, "phoneLabel": phone_kinds(0, 1, 2, 3, 4),
     "fields": {f: ("%s of one" % f).encode() for f in ADDRESS_FIELDS}},
    {"category": 2, "phoneLabel": phone_kinds(5, 6, 7, 0, 1),
     "fields": {"name": b"M\xfcller", "company": b"ACME, \"Inc\"\r",
                "phone1": b"+49 30 1234", "phone5": b"m@example.org",
                "address": b"Hauptstr. 1\nHinterhaus",
                "note": b"first line\n\nthird line\n"}},
    {"category": 0, "phoneLabel": phone_kinds(3, 3, 3, 3, 3), "fields": {}},
    {"category": 3, "phoneLabel": phone_kinds(7, 7, 7, 7, 7),
     "fields": {"name": b"Gone", "custom4": b"c4"}, "deleted": "expunge"},
    {"category": 3, "phoneLabel": phone_kinds(4, 5, 6, 7, 0),
     # Shift-JIS with the reading after 0x01, and a trail byte 0x5C.
     "fields": {"name": b"\x93c\x92\x86\x01\x82\xbd\x82\xc8\x82\xa9",
                "firstName": b"\x91\xe3\x95\\", "custom1": b"\x01"}},
]


def field_text(text):
    return text.replace(b"\n", b"\\n").replace(b"\x01", b"|")


def phone_label(kind):
    return ADDRESS_LABELS.get(PHONE_LABEL_FIELDS[kind],
                              DEFAULT_PHONE_LABELS[kind])


def address_line(entry, mark_deleted):
    category = ([b"Unfiled"] + ADDRESS_CATEGORIES)[stored_category(entry)]
    mark = b"__DELETED__" if mark_deleted and is_marked(entry) else b""
    kinds = [entry["phoneLabel"]["phone%d" % (i + 1)] for i in range(5)]
    columns = ([mark + category] +
               [field_text(entry["fields"].get(f, b"")) for f in ADDRESS_FIELDS] +
               [phone_label(k) for k in kinds])
    return b",".join(b'"' + c + b'"' for c in columns) + b"\n"


def address_cases(q, workdir):
    write_with_perl(workdir, "write_address.pl",
                    {"name": b"IndependentAddress",
                     "categories": ADDRESS_CATEGORIES,
                     "labels": ADDRESS_LABELS, "records": ADDRESSES},
                    "address.pdb")
    stored = file_order(ADDRESSES)
    expect_equal("address lines", q.run("address.pdb"),
                 b"".join(address_line(a, False) for a in stored))
    expect_equal("address lines under -deleted", q.run("-deleted", "address.pdb"),
                 b"".join(address_line(a, True) for a in stored))
    out = q.run("-appinf", "address.pdb")
    dump, lines = out.split(b"\n"), b"".join(address_line(a, False) for a in stored)
    expect_equal("address lines after the AppInf dump", out[-len(lines):], lines)
    labels = [l for l in dump if l.startswith(b"  category2")]
    slots = {"phone1": 3, "note": 18, "phone6": 19, "phone8": 21}
    expect_equal("renamed labels in the label dump",
                 [labels[slots[f]] for f in sorted(slots)],
                 [b"  category2% 3d: %s" % (slots[f], ADDRESS_LABELS[f])
                  for f in sorted(slots)])
    # The two bytes after the 22 labels (the country code) end the dump.
    expect_equal("number of labels dumped", len(labels), 22)


# ---- Datebook ----------------------------------------------------------------

def event(date, start, end, description, **more):
    year, month, day = date
    return dict(year=year, month=month, day=day, start=start, end=end,
                description=description, **more)


WEEKLY = {"type": 2, "frequency": 1, "repeat_days": [0, 1, 0, 1, 0, 0, 0],
          "start_of_week": 0, "end_day": 1, "end_month": 1, "end_year": 2001}
DAILY = {"type": 1, "frequency": 2}
EVENTS = [
    event((2003, 7, 4), [9, 5], [10, 0], b'Party, "big"',
          note=b"bring\nfood\n", alarm=[10, 0]),
    event((1999, 12, 31), None, None, b"New Year's Eve", repeat=WEEKLY,
          exceptions=[[7, 1, 2000], [14, 1, 2000], [21, 1, 2000]]),
    event((2031, 12, 31), [23, 59], [23, 59], b"Far future", note=b"x"),
    event((1904, 1, 1), [0, 0], [0, 30], b"First day"),
    event((2010, 5, 6), [12, 0], [13, 0], b"Cancelled", note=b"n",
          deleted="expunge"),
    event((2010, 5, 6), [14, 0], [15, 30], b"Caf\xe9 \x95", note=b"a\r\nb"),
    event((2021, 2, 17), [8, 0], [8, 15], b"Standup", note=b"daily",
          alarm=[5, 0], repeat=DAILY, exceptions=[[18, 2, 2021]]),
]


def date_key(e):
    return b"%04d%02d%02d" % (e["year"], e["month"], e["day"])


def event_line(e, mark_deleted):
    def time_text(t):
        return b"%02d:%02d" % tuple(t) if e["start"] and e["end"] else b"NONE"
    mark = b"__DELETED__" if mark_deleted and is_marked(e) else b""
    return (b'"%s%s","%04d/%02d/%02d","%s","%s","","0","%s"\n'
            % (mark, e["description"], e["year"], e["month"], e["day"],
               time_text(e["start"]), time_text(e["end"]),
               e.get("note", b"").replace(b"\n", b"\\n")))


def datebook_cases(q, workdir):
    write_with_perl(workdir, "write_datebook.pl",
                    {"name": b"IndependentDatebook", "records": EVENTS},
                    "datebook.pdb")
    stored = file_order(EVENTS)
    expect_equal("appointment lines", q.run("datebook.pdb"),
                 b"".join(event_line(e, False) for e in stored))
    expect_equal("appointment lines under -deleted",
                 q.run("-deleted", "datebook.pdb"),
                 b"".join(event_line(e, True) for e in stored))
    expect_equal("appointments from 2010-05-06 to 2021-02-17",
                 q.run("-date1", "20100506", "-date2", "20210217",
                       "datebook.pdb"),
                 b"".join(event_line(e, False) for e in stored
                          if b"20100506" <= date_key(e) <= b"20210217"))


# ---- Doc ---------------------------------------------------------------------

def long_text(lines_end_in_crlf, with_nul):
    """About 1100 records of text: more than the 1024 entries read at open."""
    rng = random.Random(1904)
    words = [b"palm", b"pilot", b"memo", b"record", b"header", b"compress",
             b"text", b"line", b"\xe9t\xe9", b"the", b"a", b"of", b"and", b"to"]
    parts, size = [], 0
    while size < 1100 * 4096:
        line = b" ".join(rng.choice(words) for _ in range(rng.randint(0, 14)))
        if with_nul and rng.random() < 0.05:
            line += b"\x00"
        line += b"\r\n" if lines_end_in_crlf and rng.random() < 0.7 else b"\n"
        parts.append(line)
        size += len(line)
    return b"".join(parts)


SHORT_BINARY = (b"Line one\r\nLine\ttwo\r\n\x80\xe9 high\x00nul\x1a sub\x01ctl\n"
                b"end")
SHORT_TEXT = b"Title\r\n\r\n\tIndented \x93quoted\x94 line\r\nlast line\n"
# txt2pdbdoc options: -c stores the text plain, -b keeps every byte (without
# it the writer drops carriage returns and control bytes itself, and turns a
# CR LF pair that straddles its 4096-byte input blocks into two line feeds).
DOCS = [
    ("short, binary, compressed", ["-b"], SHORT_BINARY),
    ("short, binary, plain", ["-b", "-c"], SHORT_BINARY),
    ("short, compressed", [], SHORT_TEXT),
    ("short, plain", ["-c"], SHORT_TEXT),
    ("long, binary, compressed", ["-b"], long_text(True, True)),
    ("long, binary, plain", ["-b", "-c"], long_text(True, True)),
    ("long, compressed", [], long_text(False, False)),
]


def doc_cases(q, workdir):
    for what, options, text in DOCS:
        source = os.path.join(workdir, "book.txt")
        with open(source, "wb") as f:
            f.write(text)
        subprocess.run(["txt2pdbdoc"] + options +
                       ["ShortBook", source, os.path.join(workdir, "book.pdb")],
                       check=True, stdout=subprocess.DEVNULL)
        expect_equal("Doc text (%s)" % what, q.run("book.pdb"),
                     b"==== Doc == DBName: ShortBook ====\n" +
                     text.replace(b"\r", b"").replace(b"\x00", b""))
        if len(text) > 1024 * 4096:
            n = int(q.run("-header", "book.pdb").split(b"nRec: ")[1])
            listed = q.run("-recinf", "book.pdb").count(b"  RecNo: ")
            if n <= 1025 or listed != n:
                raise Failure("Doc %s: nRec %d, %d entries listed"
                              % (what, n, listed))


# ---- Driver ------------------------------------------------------------------

GROUPS = [("Memo", memo_cases), ("Address", address_cases),
          ("Datebook", datebook_cases), ("Doc", doc_cases)]


def run_groups(groups, make_runner, prefix):
    """Runs each group's cases with a runner made for a scratch folder;
    prints a line per group and returns the exit status."""
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix=prefix) as workdir:
        runner = make_runner(workdir)
        for name, cases in groups:
            try:
                cases(runner, workdir)
                print("ok     %s" % name)
                passed += 1
            except (Failure, subprocess.CalledProcessError, KeyError,
                    ValueError) as e:
                print("FAILED %s: %s" % (name, e))
                failed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    missing = missing_writers()
    if missing:
        print("SKIPPED: the independent writers are not installed (%s); "
              "bash .ci/apt-install.sh txt2pdbdoc libpalm-perl"
              % ", ".join(missing))
        return SKIPPED
    binary = os.path.abspath(sys.argv[1])
    return run_groups(GROUPS, lambda workdir: Quorvex(binary, workdir),
                      "quorvex-independent-")


if __name__ == "__main__":
    sys.exit(main())
