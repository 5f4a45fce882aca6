#!/usr/bin/env python3
"""Databases written by Debian's Palm Perl modules, read back by
quorvex-export as JSON and compared field by field with what was written:
Memo, Address, Datebook (repeats of every type, alarms, exceptions) and ToDo.

Usage: export_independent_test.py QUORVEX-EXPORT-BINARY
Exit status 0 when every case passes, 1 when one fails, 77 (skipped) when
the writers are not installed.
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import independent_test as base  # noqa: E402  (the writers and contents)

SKIPPED = 77
Failure = base.Failure

# Palm::Address's field names and ours.
OUR_FIELD = {"name": "lastName", "zipCode": "postalCode"}
PHONE_KINDS = ["work", "home", "fax", "other", "e-mail", "main", "pager",
               "mobile"]
WEEKDAYS = ["sunday", "monday", "tuesday", "wednesday", "thursday", "friday",
            "saturday"]


class Export:
    def __init__(self, binary, workdir):
        launcher = os.environ.get("QUORVEX_LAUNCHER")
        self.command = ([launcher] if launcher else []) + [
            os.environ.get("QUORVEX_EXPORT_BIN") or binary]
        self.workdir = workdir

    def json(self, *args, warning=b""):
        r = subprocess.run(self.command + ["-f", "json"] + list(args),
                           cwd=self.workdir, stdin=subprocess.DEVNULL,
                           capture_output=True)
        if r.returncode != 0 or r.stderr != warning:
            raise Failure("quorvex-export %s: status %d, %r"
                          % (" ".join(args), r.returncode, r.stderr[:200]))
        return json.loads(r.stdout.decode("utf-8"))


def expect(what, got, expected):
    if got != expected:
        raise Failure("%s: %r, expected %r" % (what, got, expected))


def text(raw, charset="cp1252"):
    """What the texts the writers stored read as in UTF-8."""
    return raw.decode(charset, errors="replace")


def kept(records, with_deleted):
    """The records in file order; the deleted ones only when asked for."""
    stored = base.file_order(records)
    return stored if with_deleted else [r for r in stored
                                        if not base.is_marked(r)]


def memo_cases(q, workdir):
    base.write_with_perl(workdir, "write_memo.pl",
                         {"name": b"IndependentMemo",
                          "categories": base.MEMO_CATEGORIES,
                          "records": base.MEMOS}, "memo.pdb")
    names = ["Unfiled"] + [text(c) for c in base.MEMO_CATEGORIES]
    for deleted in (False, True):
        doc = q.json(*(["--deleted"] if deleted else []), "memo.pdb")
        expected = kept(base.MEMOS, deleted)
        expect("memo count", len(doc["records"]), len(expected))
        for got, memo in zip(doc["records"], expected):
            expect("memo text", got["text"], text(memo["text"]))
            expect("memo deleted", got["attributes"]["deleted"],
                   base.is_marked(memo))
            if not base.is_marked(memo) and memo.get("deleted") is None:
                expect("memo category", got["category"]["name"],
                       names[memo["category"]])


def address_cases(q, workdir):
    base.write_with_perl(workdir, "write_address.pl",
                         {"name": b"IndependentAddress",
                          "categories": base.ADDRESS_CATEGORIES,
                          "labels": base.ADDRESS_LABELS,
                          "records": base.ADDRESSES}, "address.pdb")
    doc = q.json("address.pdb")
    expected = kept(base.ADDRESSES, False)
    expect("entry count", len(doc["records"]), len(expected))
    for got, entry in zip(doc["records"], expected):
        for field in base.ADDRESS_FIELDS:
            stored = entry["fields"].get(field)
            ours = OUR_FIELD.get(field, field)
            # A name and its reading, split by 0x01, are two members.
            value, cut, reading = (stored or b"").partition(b"\x01")
            expect("field %s" % field, got["fields"][ours],
                   None if stored is None else text(value))
            expect("reading of %s" % field, got["fields"].get(ours + "Reading"),
                   text(reading) if cut else None)
        for i, phone in enumerate(got["phones"]):
            kind = entry["phoneLabel"]["phone%d" % (i + 1)]
            expect("phone %d kind" % i, phone["kind"], PHONE_KINDS[kind])
            expect("phone %d label" % i, phone["label"],
                   text(base.phone_label(kind)))
    # The Japanese entry with its reading, read as Shift-JIS.
    # The Latin entries give what code page 932 cannot read.
    japanese = q.json("-c", "shift-jis", "address.pdb", warning=(
        b"quorvex-export: address.pdb: 3 characters of its texts could not "
        b"be read as shift-jis and became U+FFFD; try -c palm-latin\n"))
    japanese = japanese["records"][-1]
    expect("Japanese name", japanese["fields"]["lastName"], "\u7530\u4e2d")
    expect("its reading", japanese["fields"]["lastNameReading"],
           "\u305f\u306a\u304b")
    expect("Japanese first name", japanese["fields"]["firstName"],
           "\u4ee3\u8868")  # 0x5C a trail byte


MONTHLY_LAST_FRIDAY = {"type": 3, "frequency": 1, "weeknum": 4, "daynum": 5,
                       "end_day": 31, "end_month": 12, "end_year": 2004}
MONTHLY_SECOND_TUESDAY = {"type": 3, "frequency": 2, "weeknum": 1,
                          "daynum": 2}
MONTHLY_BY_DATE = {"type": 4, "frequency": 1}
YEARLY = {"type": 5, "frequency": 1, "end_day": 1, "end_month": 1,
          "end_year": 2030}
WEEKLY_MONDAY_START = {"type": 2, "frequency": 3,
                       "repeat_days": [0, 1, 0, 0, 0, 1, 1],
                       "start_of_week": 1}
EVENTS = base.EVENTS + [
    base.event((2004, 1, 30), [16, 0], [17, 0], b"Report",
               repeat=MONTHLY_LAST_FRIDAY, alarm=[2, 1]),
    base.event((2004, 1, 13), [10, 0], [11, 0], b"Board",
               repeat=MONTHLY_SECOND_TUESDAY, alarm=[1, 2],
               exceptions=[[9, 3, 2004]]),
    base.event((2004, 1, 15), None, None, b"Rent", repeat=MONTHLY_BY_DATE),
    base.event((1970, 6, 1), None, None, b"Birthday", repeat=YEARLY),
    base.event((2004, 2, 2), [7, 30], [8, 0], b"Gym",
               repeat=WEEKLY_MONDAY_START),
]
REPEAT_TYPES = {1: "daily", 2: "weekly", 3: "monthly-by-day",
                4: "monthly-by-date", 5: "yearly"}
WEEKS = ["first", "second", "third", "fourth", "last"]


def iso(year, month, day):
    return "%04d-%02d-%02d" % (year, month, day)


def check_repeat(got, rule):
    if rule is None:
        expect("no repeat", got, None)
        return
    expect("repeat type", got["type"], REPEAT_TYPES[rule["type"]])
    expect("repeat frequency", got["frequency"], rule["frequency"])
    end = (iso(rule["end_year"], rule["end_month"], rule["end_day"])
           if "end_day" in rule else None)
    expect("repeat end", got["end"], end)
    if rule["type"] == 2:
        expect("weekdays", got["weekdays"],
               [WEEKDAYS[d] for d in range(7) if rule["repeat_days"][d]])
        expect("start of week", got["startOfWeek"],
               WEEKDAYS[rule["start_of_week"]])
    if rule["type"] == 3:
        expect("week of month", got["week"], WEEKS[rule["weeknum"]])
        expect("weekday", got["weekday"], WEEKDAYS[rule["daynum"]])


def datebook_cases(q, workdir):
    base.write_with_perl(workdir, "write_datebook.pl",
                         {"name": b"IndependentDatebook", "records": EVENTS},
                         "datebook.pdb")
    doc = q.json("datebook.pdb")
    expected = kept(EVENTS, False)
    expect("appointment count", len(doc["records"]), len(expected))
    for got, e in zip(doc["records"], expected):
        what = e["description"].decode("latin-1")
        expect(what + " date", got["date"], iso(e["year"], e["month"], e["day"]))
        timed = e["start"] is not None
        expect(what + " untimed", got["untimed"], not timed)
        expect(what + " start", got["start"],
               "%02d:%02d" % tuple(e["start"]) if timed else None)
        expect(what + " end", got["end"],
               "%02d:%02d" % tuple(e["end"]) if timed else None)
        expect(what + " description", got["description"],
               text(e["description"]))
        expect(what + " note", got["note"], text(e.get("note", b"")))
        alarm = e.get("alarm")
        expect(what + " alarm", got["alarm"], None if alarm is None else
               {"advance": alarm[0],
                "unit": ["minutes", "hours", "days"][alarm[1]]})
        check_repeat(got["repeat"], e.get("repeat"))
        expect(what + " exceptions", got["exceptions"],
               [iso(y, m, d) for d, m, y in e.get("exceptions", [])])


TODO_CATEGORIES = [b"Home", b"Work"]
TODOS = [
    {"due": [2004, 2, 29], "priority": 1, "description": b"Leap day",
     "note": b"first\nsecond", "category": 1},
    {"due": None, "priority": 5, "completed": True,
     "description": b"Caf\xe9 \x95 done", "category": 2},
    {"due": [1904, 1, 1], "priority": 3, "description": b"Oldest",
     "category": 0},
    {"due": [2030, 12, 31], "priority": 2, "description": b"Gone",
     "deleted": "expunge"},
]


def todo_cases(q, workdir):
    base.write_with_perl(workdir, "write_todo.pl",
                         {"name": b"IndependentToDo",
                          "categories": TODO_CATEGORIES, "records": TODOS},
                         "todo.pdb")
    names = ["Unfiled"] + [text(c) for c in TODO_CATEGORIES]
    doc = q.json("todo.pdb")
    expected = kept(TODOS, False)
    expect("item count", len(doc["records"]), len(expected))
    for got, item in zip(doc["records"], expected):
        expect("due", got["due"], iso(*item["due"]) if item["due"] else None)
        expect("priority", got["priority"], item["priority"])
        expect("completed", got["completed"], bool(item.get("completed")))
        expect("description", got["description"], text(item["description"]))
        expect("note", got["note"], text(item.get("note", b"")))
        expect("category", got["category"]["name"], names[item["category"]])
    expect("deleted item with --deleted",
           q.json("--deleted", "todo.pdb")["records"][-1]["attributes"]
           ["deleted"], True)


GROUPS = [("Memo", memo_cases), ("Address", address_cases),
          ("Datebook", datebook_cases), ("ToDo", todo_cases)]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    missing = [m for m in base.missing_writers() if m == "libpalm-perl"]
    if missing:
        print("SKIPPED: the Palm Perl modules are not installed; "
              "bash .ci/apt-install.sh libpalm-perl")
        return SKIPPED
    binary = os.path.abspath(sys.argv[1])
    return base.run_groups(GROUPS, lambda workdir: Export(binary, workdir),
                           "quorvex-export-independent-")


if __name__ == "__main__":
    sys.exit(main())
