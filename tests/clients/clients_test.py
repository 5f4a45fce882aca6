#!/usr/bin/python3
"""Calendars and address books from quorvex-export, read by real clients.

Each case exports a database to iCalendar or vCard and hands the file to the
programs people import such files with: khal imports a calendar into a
calendar of its own and lists a range of dates, khard shows an address book
kept as one vCard file per contact (the way a synchronised address book lies
on disk), khal and khard read the folders of one item per file that --split
writes with no import step, and Python's icalendar and vobject parse every exported file. The
databases are our fixtures (written by make_calendar_fixtures), databases
written by the Palm Perl modules, and the real device files in
$QUORVEX_REAL_DATA when it is set.

Every client runs in a scratch folder with configuration files of its own
there; HOME and the XDG folders point into it, so nothing of the user's is
read or changed.

Usage: clients_test.py QUORVEX-EXPORT MAKE-CALENDAR-FIXTURES
Exit status 0 when every case passes, 1 when one fails, 77 (skipped) when a
client is not installed.
"""

import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
INDEPENDENT = os.path.join(os.path.dirname(HERE), "independent")
SKIPPED = 77


class Failure(Exception):
    pass


def expect(what, got, expected):
    if got != expected:
        raise Failure("%s:\n  got      %r\n  expected %r" % (what, got, expected))


# ---- The scratch folder and the programs -------------------------------------

class Scratch:
    def __init__(self, root, exporter):
        self.root = root
        self.exporter = exporter
        self.env = dict(os.environ)
        self.env.pop("TZ", None)
        for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "home/.config"),
                         ("XDG_DATA_HOME", "home/.local/share"),
                         ("XDG_CACHE_HOME", "home/.cache")):
            self.env[var] = self.path(sub)
            os.makedirs(self.env[var], exist_ok=True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def run(self, command, check_stderr=True):
        r = subprocess.run(command, cwd=self.root, env=self.env,
                           stdin=subprocess.DEVNULL, capture_output=True)
        if r.returncode != 0 or (check_stderr and r.stderr):
            raise Failure("%s: status %d\n%s%s" % (
                " ".join(command), r.returncode,
                r.stdout.decode(errors="replace")[-2000:],
                r.stderr.decode(errors="replace")[-2000:]))
        return r.stdout.decode()

    def export(self, database, name, *options, problems=b""):
        """Exports database to the file name; the error stream must hold
        exactly the record problems given."""
        out = self.path(name)
        r = subprocess.run([self.exporter, *options, "--force", "-o", out,
                            database], cwd=self.root, env=self.env,
                           stdin=subprocess.DEVNULL, capture_output=True)
        if r.returncode != 0:
            raise Failure("quorvex-export %s: status %d, %r"
                          % (database, r.returncode, r.stderr))
        expect("error stream of the export of %s" % database, r.stderr,
               problems)
        with open(out, "rb") as f:
            data = f.read()
        check_content_lines(name, data)
        PARSED.append(name)
        return data


PARSED = []


def check_content_lines(name, data):
    """CR LF line ends, no line longer than 75 octets, UTF-8 throughout."""
    data.decode("utf-8")
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        raise Failure("%s: a line does not end in CR LF" % name)
    for line in data.split(b"\r\n"):
        if len(line) > 75:
            raise Failure("%s: a line of %d octets: %r" % (name, len(line), line))


# ---- The parsers ---------------------------------------------------------------

def parse_calendar(name, data):
    import icalendar
    import vobject
    calendar = icalendar.Calendar.from_ical(data)
    expect("%s: VERSION" % name, str(calendar["VERSION"]), "2.0")
    parsed = vobject.readOne(data.decode())
    for component in parsed.getChildren():
        if component.name in ("VEVENT", "VTODO"):
            component.uid.value  # every component has its UID
    return calendar


def parse_cards(name, data):
    import vobject
    cards = list(vobject.readComponents(data.decode()))
    for card in cards:
        expect("%s: vCard version" % name, card.version.value, "3.0")
        card.fn.value
        card.n.value
    return cards


def events_of(calendar):
    return {str(e["SUMMARY"]): e for e in calendar.walk("VEVENT")
            if "SUMMARY" in e}


# ---- khal ----------------------------------------------------------------------

KHAL_CONFIG = """[calendars]
[[{name}]]
path = {path}
type = calendar
[sqlite]
path = {db}
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = {zone}
default_timezone = {zone}
firstweekday = 0
[default]
default_calendar = {name}
"""


def khal_listing(scratch, name, ics_file, first, last, zone="UTC"):
    """Imports the calendar into a new khal calendar and lists the days from
    first to last: one "date start-time end-time title" line per
    occurrence, the times empty for an all-day event."""
    folder = scratch.path("khal-" + name)
    os.makedirs(folder)
    config = scratch.path("khal-%s.conf" % name)
    with open(config, "w") as f:
        f.write(KHAL_CONFIG.format(name=name, path=folder, zone=zone,
                                   db=scratch.path("khal-%s.db" % name)))
    khal = ["khal", "-c", config]
    scratch.run(khal + ["import", "--batch", "-a", name, scratch.path(ics_file)])
    out = scratch.run(khal + ["list", "--day-format", "", "--format",
                              "{start-date} {start-time} {end-time} {title}",
                              first, last])
    return [line for line in out.split("\n") if line.strip()]


# ---- khard ---------------------------------------------------------------------

KHARD_CONFIG = """[addressbooks]
[[{name}]]
path = {path}
[general]
debug = no
default_action = list
editor = true
merge_editor = true
[contact table]
display = formatted_name
sort = formatted_name
[vcard]
# The messengers' own properties (X-AIM, X-ICQ, ...) shown as such.
private_objects = AIM, MSN, Yahoo, ICQ
"""


def khard_book(scratch, name, vcf_data):
    """Puts each vCard of the export into a file of its own in a new khard
    address book and returns a function that runs khard on it."""
    folder = scratch.path("khard-" + name)
    os.makedirs(folder)
    cards = re.findall(rb"BEGIN:VCARD\r\n.*?END:VCARD\r\n", vcf_data, re.S)
    for i, card in enumerate(cards):
        with open(os.path.join(folder, "%04d.vcf" % i), "wb") as f:
            f.write(card)
    config = scratch.path("khard-%s.conf" % name)
    with open(config, "w") as f:
        f.write(KHARD_CONFIG.format(name=name, path=folder))

    def khard(*args):
        return scratch.run(["khard", "-c", config] + list(args),
                           check_stderr=False)
    return khard, len(cards)


def khard_lines(khard, command):
    """The parsable lines of "khard phone", "email" or "postaddress"."""
    out = khard(command, "--parsable")
    return sorted(line for line in out.split("\n")
                  if line and not line.startswith("searching for"))


# ---- Our fixtures --------------------------------------------------------------

FIXTURE_DAYS = [
    "2001-02-01 09:00 09:15 Standup",
    "2001-02-03 09:00 09:15 Standup",
    "2001-02-05 09:00 09:15 Standup",
    "2001-02-05 10:00 11:00 Weekly meeting",
    "2001-02-07 09:00 09:15 Standup",
    "2001-02-07 10:00 11:00 Weekly meeting",
    "2001-02-12 10:00 11:00 Weekly meeting",
    "2001-02-13 18:30 20:00 Second Tuesday",
    # Valentine's day is an exception of the weekly meeting.
    "2001-02-19   Holiday",
    "2001-02-19 10:00 11:00 Weekly meeting",
    "2001-02-20 14:30 15:30 Dentist",
    "2001-02-21 10:00 11:00 Weekly meeting",
    "2001-02-21 12:00 13:00 Secret lunch",
    "2001-02-23 16:00 17:00 Last Friday",
    "2001-02-26 10:00 11:00 Weekly meeting",
    "2001-02-28 10:00 11:00 Weekly meeting",
    "2001-03-01 08:00 08:30 Rent",
    "2001-03-13 18:30 20:00 Second Tuesday",
    "2001-03-15   Birthday",
    "2001-03-30 16:00 17:00 Last Friday",
    "2001-04-01 08:00 08:30 Rent",
    "2001-04-10 18:30 20:00 Second Tuesday",
    "2001-04-27 16:00 17:00 Last Friday",
    "2001-05-01 08:00 08:30 Rent",
    "2001-05-08 18:30 20:00 Second Tuesday",
    "2001-05-25 16:00 17:00 Last Friday",
]


def fixture_cases(scratch, make_fixtures):
    folder = scratch.path("fixtures")
    os.makedirs(folder)
    scratch.run([make_fixtures, folder])

    data = scratch.export(os.path.join(folder, "datebook.pdb"), "datebook.ics",
                          problems=b"quorvex-export: %s: record 9: date "
                          b"2001-13-01 is no date; left out\n"
                          % os.path.join(folder, "datebook.pdb").encode())
    calendar = parse_calendar("datebook.ics", data)
    events = events_of(calendar)
    expect("alarm of the dentist", events["Dentist"].walk("VALARM")[0]
           ["TRIGGER"].dt, -datetime.timedelta(minutes=15))
    expect("alarm of the birthday", events["Birthday"].walk("VALARM")[0]
           ["TRIGGER"].dt, -datetime.timedelta(days=1))
    expect("note of the dentist", str(events["Dentist"]["DESCRIPTION"]),
           "Bring card, insurance; papers\nand \\ a smile")
    expect("class of the secret lunch", str(events["Secret lunch"]["CLASS"]),
           "PRIVATE")
    expect("khal's days", khal_listing(scratch, "fixture", "datebook.ics",
                                       "2001-02-01", "2001-05-31"),
           FIXTURE_DAYS)
    # In a zone the times are UTC; khal in the same zone shows the same
    # wall-clock times, across the change to summer time (2001-03-25).
    scratch.export(os.path.join(folder, "datebook.pdb"), "datebook-berlin.ics",
                   "--timezone", "Europe/Berlin",
                   problems=b"quorvex-export: %s: record 9: date 2001-13-01 "
                   b"is no date; left out\n"
                   % os.path.join(folder, "datebook.pdb").encode())
    expect("khal's days in Berlin",
           khal_listing(scratch, "berlin", "datebook-berlin.ics",
                        "2001-02-01", "2001-05-31", zone="Europe/Berlin"),
           FIXTURE_DAYS)

    data = scratch.export(os.path.join(folder, "todo.pdb"), "todo.ics")
    tasks = {str(t["SUMMARY"]): t for t in
             parse_calendar("todo.ics", data).walk("VTODO")}
    expect("tasks", sorted(tasks), ["Call mum", "Pay rent",
                                    "Tax, forms; receipts"])
    expect("due date", tasks["Pay rent"]["DUE"].dt, datetime.date(2001, 2, 28))
    expect("priorities", [int(tasks[t]["PRIORITY"]) for t in sorted(tasks)],
           [9, 1, 5])
    expect("status", [str(tasks[t]["STATUS"]) for t in sorted(tasks)],
           ["COMPLETED", "NEEDS-ACTION", "NEEDS-ACTION"])
    expect("categories", [str(tasks[t].get("CATEGORIES").cats[0])
                          if "CATEGORIES" in tasks[t] else None
                          for t in sorted(tasks)],
           ["Personal", "Business", None])

    data = scratch.export(os.path.join(folder, "address.pdb"), "address.vcf")
    cards = {c.fn.value: c for c in parse_cards("address.vcf", data)}
    anna = cards["Anna Smith"]
    expect("Anna's name", (anna.n.value.family, anna.n.value.given),
           ("Smith", "Anna"))
    expect("Anna's company", anna.org.value, ["Acme, Inc."])
    expect("Anna's custom fields",
           [(c.params["X-LABEL"][0], c.value) for c in
            (anna.contents["x-palm-custom1"][0],
             anna.contents["x-palm-custom2"][0])],
           [("Birthday", "May 1"), ("Spouse", "Bob")])
    khard, count = khard_book(scratch, "fixture", data)
    expect("khard's contacts", count, 2)
    expect("khard's phones", khard_lines(khard, "phone"), sorted([
        "+1 555 0100\tAnna Smith\tWORK, VOICE",
        "+1 555 0101\tAnna Smith\tHOME, VOICE",
        "+1 555 0199\tAnna Smith\tCELL, VOICE, pref",
        "+1 555 0102\tAnna Smith\tFAX",
        "+49 30 1234\tWidgets GmbH\tMAIN, VOICE, pref",
        "+49 30 9999\tWidgets GmbH\tPAGER"]))
    expect("khard's e-mail addresses", khard_lines(khard, "email"),
           ["anna@example.org\tAnna Smith\tINTERNET"])
    addresses = khard_lines(khard, "postaddress")
    expect("khard's addresses", [a.split("\t")[1] for a in addresses],
           ["Anna Smith", "Widgets GmbH"])
    for text in ("'street': '1 Main St'", "'city': 'Springfield'",
                 "'code': '62701'", "'street': 'Hauptstraße 5'",
                 "'country': 'Germany'"):
        if text not in "\n".join(addresses):
            raise Failure("khard's addresses lack %s: %r" % (text, addresses))
    shown = khard("show", "--format", "yaml", "Anna")
    for text in ("Organisation:", "Acme, Inc.", "Title: Engineer",
                 "Categories: Business", "Birthday: May 1"):
        if text not in shown:
            raise Failure("khard show lacks %r:\n%s" % (text, shown))


    contacts_case(scratch, folder)


def contacts_case(scratch, folder):
    """The Palm OS 5 Contacts fixture: every field back from vobject and
    khard, the photo a JPEG of the length stored."""
    import base64
    data = scratch.export(os.path.join(folder, "contacts.pdb"), "contacts.vcf")
    cards = {c.fn.value: c for c in parse_cards("contacts.vcf", data)}
    expect("contacts", sorted(cards), ["Anna Smith", "Bob Jones"])
    anna = cards["Anna Smith"]
    expect("Anna's phones", sorted((t.value, t.params["TYPE"])
                                   for t in anna.contents["tel"]), [
        ("+1 555 0100", ["WORK", "VOICE"]),
        ("+1 555 0101", ["HOME", "VOICE"]),
        ("+1 555 0102", ["FAX"]),
        ("+1 555 0199", ["CELL", "VOICE", "PREF"])])
    expect("Anna's e-mail", anna.email.value, "anna@example.org")
    expect("Anna's messengers",
           [i.value for i in anna.contents["impp"]],
           ["aim:annasmith", "icq:123456"])
    expect("Anna's X-AIM and X-ICQ",
           (anna.contents["x-aim"][0].value, anna.contents["x-icq"][0].value),
           ("annasmith", "123456"))
    expect("Anna's web site", anna.url.value, "https://example.org/anna")
    expect("Anna's addresses",
           [(a.params["TYPE"], a.value.street, a.value.city)
            for a in anna.contents["adr"]],
           [(["WORK"], "1 Main St", "Springfield"),
            (["HOME"], "7 Oak Lane", "Shelbyville"),
            (["OTHER"], "Hauptstraße 5", "Berlin")])
    expect("Anna's birthday", anna.bday.value, "1985-03-08")
    expect("Anna's custom field",
           (anna.contents["x-palm-custom1"][0].params["X-LABEL"][0],
            anna.contents["x-palm-custom1"][0].value), ("Spouse", "Bob"))
    expect("Anna's note", anna.note.value, "Likes tea\nSpouse: Bob")
    expect("Anna's categories", anna.categories.value, ["Business"])
    photo = anna.photo.value
    if isinstance(photo, str):
        photo = base64.b64decode(photo)
    expect("the photo's first bytes", photo[:4], b"\xff\xd8\xff\xe0")
    expect("the photo's last bytes", photo[-2:], b"\xff\xd9")
    expect("the photo's length", len(photo), 42)
    khard, count = khard_book(scratch, "contacts", data)
    expect("khard's contacts", count, 2)
    expect("khard's phones", khard_lines(khard, "phone"), sorted([
        "+1 555 0100\tAnna Smith\tWORK, VOICE",
        "+1 555 0101\tAnna Smith\tHOME, VOICE",
        "+1 555 0199\tAnna Smith\tCELL, VOICE, pref",
        "+1 555 0102\tAnna Smith\tFAX"]))
    expect("khard's e-mail addresses", khard_lines(khard, "email"),
           ["anna@example.org\tAnna Smith\tINTERNET"])
    addresses = "\n".join(khard_lines(khard, "postaddress"))
    for text in ("'street': '1 Main St'", "'street': '7 Oak Lane'",
                 "'city': 'Berlin'", "'country': 'Germany'"):
        if text not in addresses:
            raise Failure("khard's addresses lack %s: %r" % (text, addresses))
    shown = khard("show", "--format", "yaml", "Anna")
    for text in ("Acme, Inc.", "Title: Engineer", "Birthday: '1985-03-08'",
                 "Webpage: https://example.org/anna", "AIM: annasmith",
                 "ICQ: '123456'"):
        if text not in shown:
            raise Failure("khard show lacks %r:\n%s" % (text, shown))
    expect("Bob's messenger", cards["Bob Jones"].impp.value, "im:bob_j")


# ---- Clock changes -------------------------------------------------------------

# The single appointments of clock-changes.pdb on the days of each zone's
# changes, with the UTC times every reader must find: a time in the gap of
# a change to summer time lies as far after the change as it lies in the
# gap (and the end keeps the appointment's length where it would fall
# before the start), a time the clock shows twice is its first occurrence.
CLOCK_CHANGES = {
    "Europe/Berlin": [
        ("Berlin gap", "2021-03-28 01:30", "2021-03-28 02:00"),
        ("Berlin gap hour", "2021-03-28 01:00", "2021-03-28 02:00"),
        ("Berlin twice", "2021-10-31 00:30", "2021-10-31 02:30"),
    ],
    "America/New_York": [
        ("New York gap", "2021-03-14 07:30", "2021-03-14 08:00"),
        ("New York twice", "2021-11-07 05:30", "2021-11-07 07:00"),
    ],
    "Australia/Lord_Howe": [
        ("Lord Howe gap", "2021-10-02 15:45", "2021-10-02 16:00"),
        ("Lord Howe twice", "2021-04-03 14:45", "2021-04-03 15:30"),
    ],
}

# The offsets of each zone's VTIMEZONE in January and in July 2021.
ZONE_OFFSETS = {
    "Europe/Berlin": (1, 2),
    "America/New_York": (-5, -4),
    "Australia/Lord_Howe": (11, 10.5),
}


def utc_text(value):
    return value.astimezone(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M")


def hours(delta):
    return delta.total_seconds() / 3600


def clock_change_cases(scratch, make_fixtures):
    folder = scratch.path("fixtures")
    os.makedirs(folder)
    scratch.run([make_fixtures, folder])
    database = os.path.join(folder, "clock-changes.pdb")
    import vobject
    for zone, cases in CLOCK_CHANGES.items():
        name = "clock-%s.ics" % zone.split("/")[1]
        data = scratch.export(database, name, "--timezone", zone)
        expect("%s: the same export twice" % zone,
               scratch.export(database, name, "--timezone", zone), data)
        calendar = parse_calendar(name, data)
        events = events_of(calendar)
        cards = {e.summary.value: e
                 for e in vobject.readOne(data.decode()).vevent_list}
        for title, start, end in cases:
            event = events[title]
            expect("%s: icalendar's %s" % (zone, title),
                   (utc_text(event["DTSTART"].dt), utc_text(event["DTEND"].dt)),
                   (start, end))
            expect("%s: vobject's %s" % (zone, title),
                   (utc_text(cards[title].dtstart.value),
                    utc_text(cards[title].dtend.value)), (start, end))
        winter, summer = (datetime.datetime(2021, 1, 15, 12),
                          datetime.datetime(2021, 7, 15, 12))
        vtimezone = calendar.walk("VTIMEZONE")[0].to_tz()
        readers = [("icalendar", lambda t: vtimezone.utcoffset(t)),
                   ("vobject", vobject.readOne(data.decode()).vtimezone
                    .gettzinfo().utcoffset)]
        for reader, offset in readers:
            expect("%s: %s's offsets in January and July" % (zone, reader),
                   (hours(offset(winter)), hours(offset(summer))),
                   ZONE_OFFSETS[zone])
        # Three appointments share unique id 0: three UIDs.
        uids = [str(e["UID"]) for e in calendar.walk("VEVENT")
                if str(e["SUMMARY"]).startswith("Same id")]
        expect("%s: UIDs of the records sharing a unique id" % zone,
               len(set(uids)), 3)
        # khal imports every event and lists them at the same UTC times.
        listing = khal_listing(scratch, zone.split("/")[1], name,
                               "2021-01-01", "2021-12-31")
        for title, start, end in cases:
            line = "%s %s %s" % (start, end[11:], title)
            if line not in listing:
                raise Failure("%s: khal does not list %r:\n%s"
                              % (zone, line, "\n".join(listing)))
        expect("%s: khal's appointments sharing a unique id" % zone,
               len([l for l in listing if "Same id" in l]), 3)
        # The two daily appointments happen three times and twice.
        expect("%s: khal's occurrences" % zone, len(listing),
               len(calendar.walk("VEVENT")) - 2 + 3 + 2)

    # A repeating appointment keeps its local time with the zone; its first
    # end comes from its length where the gap would put it before the
    # start. How the readers resolve the local times themselves differs:
    # icalendar and khal read a time shown twice as its second occurrence
    # (pytz's default), vobject moves a time in the gap back; each is
    # checked where it follows RFC 5545.
    data = scratch.export(database, "clock-repeats.ics", "--timezone",
                          "Europe/Berlin")
    events = events_of(parse_calendar("clock-repeats.ics", data))
    gap = events["Daily from the gap"]
    expect("icalendar's first occurrence from the gap",
           (utc_text(gap["DTSTART"].dt),
            utc_text(gap["DTSTART"].dt + gap["DURATION"].dt)),
           ("2021-03-28 01:30", "2021-03-28 02:00"))
    cards = {e.summary.value: e
             for e in vobject.readOne(data.decode()).vevent_list}
    expect("vobject's first occurrence of a time shown twice",
           utc_text(cards["Daily from twice"].dtstart.value),
           "2021-10-31 00:30")
    listing = khal_listing(scratch, "repeats", "clock-repeats.ics",
                           "2021-03-28", "2021-03-30")
    expect("khal's occurrences from the gap",
           [l for l in listing if "Daily from the gap" in l],
           ["2021-03-28 01:30 02:00 Daily from the gap",
            "2021-03-29 00:30 01:00 Daily from the gap",
            "2021-03-30 00:30 01:00 Daily from the gap"])


# ---- Folders of one item per file ---------------------------------------------

def export_folder(scratch, database, name, *options, problems=b""):
    """Exports database with --split into the folder name; checks that every
    file holds one item whose UID names the file, and returns the folder."""
    folder = scratch.path(name)
    r = subprocess.run([scratch.exporter, "--split", *options, "-o", folder,
                        database], cwd=scratch.root, env=scratch.env,
                       stdin=subprocess.DEVNULL, capture_output=True)
    if r.returncode != 0:
        raise Failure("quorvex-export --split %s: status %d, %r"
                      % (database, r.returncode, r.stderr))
    expect("error stream of the export of %s" % database, r.stderr, problems)
    import vobject
    for file in sorted(os.listdir(folder)):
        with open(os.path.join(folder, file), "rb") as f:
            data = f.read()
        check_content_lines(file, data)
        PARSED.append(file)
        item = vobject.readOne(data.decode())
        if item.name == "VCALENDAR":
            components = [c for c in item.getChildren()
                          if c.name in ("VEVENT", "VTODO")]
            expect("%s: components" % file, len(components), 1)
            uid = components[0].uid.value
        else:
            uid = item.uid.value
        expect("%s: file name" % file, os.path.splitext(file)[0], uid)
    return folder


def khal_folder_listing(scratch, name, folder, first, last, zone="UTC"):
    """khal with folder itself as its calendar, nothing imported."""
    config = scratch.path("khal-%s.conf" % name)
    with open(config, "w") as f:
        f.write(KHAL_CONFIG.format(name=name, path=folder, zone=zone,
                                   db=scratch.path("khal-%s.db" % name)))
    out = scratch.run(["khal", "-c", config, "list", "--day-format", "",
                       "--format", "{start-date} {start-time} {end-time} "
                       "{title}", first, last])
    return [line for line in out.split("\n") if line.strip()]


def split_cases(scratch, make_fixtures):
    fixtures = scratch.path("fixtures")
    os.makedirs(fixtures)
    scratch.run([make_fixtures, fixtures])
    datebook = os.path.join(fixtures, "datebook.pdb")
    problems = (b"quorvex-export: %s: record 9: date 2001-13-01 is no date; "
                b"left out\n" % datebook.encode())
    folder = export_folder(scratch, datebook, "calendar", problems=problems)
    expect("khal's days of the folder",
           khal_folder_listing(scratch, "folder", folder, "2001-02-01",
                               "2001-05-31"), FIXTURE_DAYS)
    folder = export_folder(scratch, datebook, "calendar-berlin", "--timezone",
                           "Europe/Berlin", problems=problems)
    expect("khal's days of the folder in Berlin",
           khal_folder_listing(scratch, "folder-berlin", folder, "2001-02-01",
                               "2001-05-31", zone="Europe/Berlin"),
           FIXTURE_DAYS)
    folder = export_folder(scratch, os.path.join(fixtures, "todo.pdb"),
                           "tasks")
    expect("task files", len(os.listdir(folder)), 3)

    folder = export_folder(scratch, os.path.join(fixtures, "address.pdb"),
                           "contacts")
    config = scratch.path("khard-folder.conf")
    with open(config, "w") as f:
        f.write(KHARD_CONFIG.format(name="folder", path=folder))

    def khard(*args):
        return scratch.run(["khard", "-c", config] + list(args),
                           check_stderr=False)
    expect("khard's phones of the folder", khard_lines(khard, "phone"),
           sorted(["+1 555 0100\tAnna Smith\tWORK, VOICE",
                   "+1 555 0101\tAnna Smith\tHOME, VOICE",
                   "+1 555 0199\tAnna Smith\tCELL, VOICE, pref",
                   "+1 555 0102\tAnna Smith\tFAX",
                   "+49 30 1234\tWidgets GmbH\tMAIN, VOICE, pref",
                   "+49 30 9999\tWidgets GmbH\tPAGER"]))


# ---- Databases of the Palm Perl modules ---------------------------------------

# ---- Our fixtures of the Calendar and Tasks of Palm OS 5 -----------------------

# The Z22's events and ours in the last week of 2026 as khal lists them in
# UTC: the Chicago event at 16:00 CST is 22:00 UTC, the Atlantis one at
# 9:00 local 11:30 UTC, the floating ones keep their times. The
# occurrence of 2026-12-29 of "Every 2 days" is an exception, and the
# detached event of that day takes its place.
PALM_OS5_DAYS_FROM = "2026-12-25"
PALM_OS5_DAYS_TO = "2026-12-31"
PALM_OS5_DAYS = [
    "2026-12-25 07:00 08:00 Montly last fri",
    "2026-12-25 08:00 09:00 Daily",
    "2026-12-25 10:00 11:00 Yearly",
    "2026-12-25 12:00 13:00 Every 2 days",
    "2026-12-26 08:00 09:00 Daily",
    "2026-12-27 08:00 09:00 Daily",
    "2026-12-27 12:00 13:00 Every 2 days",
    "2026-12-28   No time",
    "2026-12-28 08:00 09:00 Daily",
    "2026-12-28 10:00 11:00 Weekly",
    "2026-12-28 11:30 12:30 Harbour",
    "2026-12-29 08:00 09:00 Daily",
    "2026-12-29 12:00 13:00 Every 2 days",
    "2026-12-30 08:00 09:00 Daily",
    "2026-12-31 08:00 09:00 Daily",
    "2026-12-31 12:00 13:00 Every 2 days",
    "2026-12-31 22:00 23:00  time zone test",
]


def palm_os5_cases(scratch, make_fixtures):
    folder = scratch.path("fixtures")
    os.makedirs(folder)
    scratch.run([make_fixtures, folder])

    data = scratch.export(os.path.join(folder, "calendar-os5.pdb"),
                          "calendar-os5.ics")
    events = events_of(parse_calendar("calendar-os5.ics", data))
    expect("location of the detached day",
           [str(e["LOCATION"]) for e in
            parse_calendar("calendar-os5.ics", data).walk("VEVENT")
            if "LOCATION" in e and str(e["SUMMARY"]) == "Every 2 days"],
           ["internet"])
    chicago = events[" time zone test"]["DTSTART"].dt
    expect("Chicago's event in UTC", chicago.astimezone(datetime.timezone.utc),
           datetime.datetime(2026, 12, 31, 22, 0,
                             tzinfo=datetime.timezone.utc))
    # Atlantis: 2:30 behind UTC in winter, 1:30 in summer (its own rules).
    harbour = events["Harbour"]["DTSTART"].dt
    expect("Atlantis in July", harbour.utcoffset(),
           -datetime.timedelta(hours=1, minutes=30))
    expect("Berlin's concert", events["Concert"]["DTSTART"].dt.utcoffset(),
           datetime.timedelta(hours=2))
    expect("category", str(events["Something in a different category"]
                           ["CATEGORIES"].cats[0]), "Business")
    expect("khal's days", khal_listing(scratch, "os5", "calendar-os5.ics",
                                       PALM_OS5_DAYS_FROM, PALM_OS5_DAYS_TO),
           PALM_OS5_DAYS)

    data = scratch.export(os.path.join(folder, "tasks-os5.pdb"),
                          "tasks-os5.ics")
    tasks = {str(t["SUMMARY"]): t for t in
             parse_calendar("tasks-os5.ics", data).walk("VTODO")}
    expect("tasks", sorted(tasks), ["Call the bank", "Dentist", "Pay rent",
                                    "Water the plants"])
    expect("due", tasks["Pay rent"]["DUE"].dt, datetime.date(2026, 11, 1))
    expect("completed", tasks["Call the bank"]["COMPLETED"].dt,
           datetime.datetime(2026, 10, 24, 12, 0,
                             tzinfo=datetime.timezone.utc))
    expect("status", str(tasks["Call the bank"]["STATUS"]), "COMPLETED")
    expect("repeat", tasks["Water the plants"]["RRULE"]["FREQ"], ["WEEKLY"])
    alarm = tasks["Dentist"].walk("VALARM")[0]["TRIGGER"]
    expect("alarm, the evening before", alarm.dt, -datetime.timedelta(hours=6))
    expect("alarm relative to DUE", alarm.params.get("RELATED"), "END")


def perl_writers_missing():
    if shutil.which("perl") is None:
        return True
    probe = subprocess.run(["perl", "-MJSON::PP", "-MPalm::PDB",
                            "-MPalm::Datebook", "-MPalm::Address",
                            "-MPalm::ToDo", "-e", "1"], capture_output=True)
    return probe.returncode != 0


def write_with_perl(scratch, script, content, name):
    content_path = scratch.path(name + ".json")
    with open(content_path, "w", encoding="ascii") as f:
        json.dump(content, f)
    scratch.run(["perl", os.path.join(INDEPENDENT, script), content_path,
                 scratch.path(name)])
    return scratch.path(name)


def until(day, month, year):
    return {"end_day": day, "end_month": month, "end_year": year}


PERL_EVENTS = [
    dict(year=2002, month=3, day=1, start=[9, 0], end=[9, 30],
         description="Every third day", alarm=[30, 0],
         repeat=dict(type=1, frequency=3, **until(10, 3, 2002))),
    dict(year=2002, month=3, day=5, start=[14, 0], end=[15, 0],
         description="Tuesdays and Thursdays", alarm=[2, 1],
         repeat=dict(type=2, frequency=1, repeat_days=[0, 0, 1, 0, 1, 0, 0],
                     start_of_week=1, **until(21, 3, 2002)),
         exceptions=[[12, 3, 2002]]),
    # Week 4 is the last week of the month.
    dict(year=2002, month=3, day=25, start=[11, 0], end=[12, 0],
         description="Last Monday",
         repeat=dict(type=3, frequency=1, weeknum=4, daynum=1,
                     **until(30, 6, 2002))),
    dict(year=2002, month=3, day=15, start=[8, 0], end=[8, 30],
         description="Every other month",
         repeat=dict(type=4, frequency=2, **until(30, 9, 2002))),
    dict(year=2002, month=3, day=20, start=None, end=None,
         description="Anniversary", alarm=[1, 2],
         repeat=dict(type=5, frequency=1)),
]

PERL_DAYS = [
    "2002-03-01 09:00 09:30 Every third day",
    "2002-03-04 09:00 09:30 Every third day",
    "2002-03-05 14:00 15:00 Tuesdays and Thursdays",
    "2002-03-07 09:00 09:30 Every third day",
    "2002-03-07 14:00 15:00 Tuesdays and Thursdays",
    "2002-03-10 09:00 09:30 Every third day",
    "2002-03-14 14:00 15:00 Tuesdays and Thursdays",
    "2002-03-15 08:00 08:30 Every other month",
    "2002-03-19 14:00 15:00 Tuesdays and Thursdays",
    "2002-03-20   Anniversary",
    "2002-03-21 14:00 15:00 Tuesdays and Thursdays",
    "2002-03-25 11:00 12:00 Last Monday",
    "2002-04-29 11:00 12:00 Last Monday",
    "2002-05-15 08:00 08:30 Every other month",
    "2002-05-27 11:00 12:00 Last Monday",
    "2002-06-24 11:00 12:00 Last Monday",
    "2002-07-15 08:00 08:30 Every other month",
    "2002-09-15 08:00 08:30 Every other month",
    "2003-03-20   Anniversary",
]

PERL_TASKS = [
    dict(category=1, due=[2002, 3, 31], priority=2, completed=0,
         description="File taxes", note="forms, receipts"),
    dict(category=0, due=None, priority=4, completed=1,
         description="Water plants", note=""),
]

PERL_ADDRESSES = [
    {"category": 1, "phoneLabel": {"phone1": 7, "phone2": 4, "phone3": 0,
                                   "display": 1},
     "fields": {"name": "Doe", "firstName": "Jane", "phone1": "555-1000",
                "phone2": "jane@example.com", "phone3": "555-2000",
                "address": "5 Elm Row", "city": "Dublin", "country": "Ireland",
                "custom1": "tea"}},
    {"category": 0, "phoneLabel": {"phone1": 5},
     "fields": {"company": "Shop, Ltd.", "phone1": "555-3000"}},
]


def perl_cases(scratch):
    db = write_with_perl(scratch, "write_datebook.pl",
                         {"name": "PerlDatebook", "records": PERL_EVENTS},
                         "perl-datebook.pdb")
    data = scratch.export(db, "perl-datebook.ics")
    events = events_of(parse_calendar("perl-datebook.ics", data))
    triggers = {name: e.walk("VALARM")[0]["TRIGGER"].dt
                for name, e in events.items() if e.walk("VALARM")}
    expect("alarms", triggers, {
        "Every third day": -datetime.timedelta(minutes=30),
        "Tuesdays and Thursdays": -datetime.timedelta(hours=2),
        "Anniversary": -datetime.timedelta(days=1)})
    expect("exceptions", [d.dt for d in events["Tuesdays and Thursdays"]
                          ["EXDATE"].dts],
           [datetime.datetime(2002, 3, 12, 14, 0)])
    expect("khal's days", khal_listing(scratch, "perl", "perl-datebook.ics",
                                       "2002-03-01", "2003-03-31"),
           PERL_DAYS)

    db = write_with_perl(scratch, "write_todo.pl",
                         {"name": "PerlToDo", "categories": ["Taxes"],
                          "records": PERL_TASKS}, "perl-todo.pdb")
    data = scratch.export(db, "perl-todo.ics")
    tasks = {str(t["SUMMARY"]): t
             for t in parse_calendar("perl-todo.ics", data).walk("VTODO")}
    expect("tasks", sorted(tasks), ["File taxes", "Water plants"])
    taxes, plants = tasks["File taxes"], tasks["Water plants"]
    expect("task values",
           (taxes["DUE"].dt, int(taxes["PRIORITY"]), str(taxes["STATUS"]),
            str(taxes["DESCRIPTION"]), str(taxes["CATEGORIES"].cats[0])),
           (datetime.date(2002, 3, 31), 3, "NEEDS-ACTION", "forms, receipts",
            "Taxes"))
    expect("completed task",
           ("DUE" in plants, int(plants["PRIORITY"]), str(plants["STATUS"])),
           (False, 7, "COMPLETED"))

    db = write_with_perl(scratch, "write_address.pl",
                         {"name": "PerlAddress", "categories": ["Friends"],
                          "labels": {"custom1": "Drink"},
                          "records": PERL_ADDRESSES}, "perl-address.pdb")
    data = scratch.export(db, "perl-address.vcf")
    cards = {c.fn.value: c for c in parse_cards("perl-address.vcf", data)}
    expect("names", sorted(cards), ["Jane Doe", "Shop, Ltd."])
    expect("Jane's custom field",
           cards["Jane Doe"].contents["x-palm-custom1"][0].params["X-LABEL"],
           ["Drink"])
    expect("Jane's category", cards["Jane Doe"].categories.value, ["Friends"])
    khard, count = khard_book(scratch, "perl", data)
    expect("khard's contacts", count, 2)
    expect("khard's phones", khard_lines(khard, "phone"), sorted([
        "555-1000\tJane Doe\tCELL, VOICE",
        "555-2000\tJane Doe\tWORK, VOICE",
        "555-3000\tShop, Ltd.\tMAIN, VOICE, pref"]))
    expect("khard's e-mail addresses", khard_lines(khard, "email"),
           ["jane@example.com\tJane Doe\tINTERNET, pref"])
    addresses = "\n".join(khard_lines(khard, "postaddress"))
    for text in ("'street': '5 Elm Row'", "'city': 'Dublin'",
                 "'country': 'Ireland'"):
        if text not in addresses:
            raise Failure("khard's addresses lack %s: %r" % (text, addresses))


# ---- The real device files ---------------------------------------------------

def real_cases(scratch, real):
    data = scratch.export(os.path.join(real, "DatebookDB.pdb"), "real-date.ics")
    parse_calendar("real-date.ics", data)
    expect("khal's days of the real Datebook",
           khal_listing(scratch, "real", "real-date.ics", "2021-02-15",
                        "2021-03-14"),
           ["2021-02-17 15:00 16:00 Test 1",
            "2021-02-17 17:00 18:00 Test 2",
            "2021-02-20 08:00 18:00 Test 3",
            "2021-02-27 08:00 18:00 Test 3",
            "2021-03-06 08:00 18:00 Test 3",
            "2021-03-13 08:00 18:00 Test 3"])

    data = scratch.export(os.path.join(real, "ToDoDB.pdb"), "real-todo.ics")
    tasks = parse_calendar("real-todo.ics", data).walk("VTODO")
    expect("tasks of the real ToDo list", len(tasks), 3)
    if not any("Don't forget to register!" == str(t["SUMMARY"]) for t in tasks):
        raise Failure("the real ToDo list lacks its registration task")

    books = [("AddressDB-LifeDrive.pdb", [], 2),
             ("AddressDB-Palm V-FR.pdb", [], 2),
             ("AddressDB-Palm V-JP.pdb", ["--charset", "shift-jis"], 1)]
    for i, (name, options, entries) in enumerate(books):
        vcf = "real-address-%d.vcf" % i
        data = scratch.export(os.path.join(real, name), vcf, *options)
        cards = parse_cards(vcf, data)
        khard, count = khard_book(scratch, "real%d" % i, data)
        expect("contacts of %s" % name, (len(cards), count), (entries, entries))
        listed = khard("list")
        for card in cards:
            if card.fn.value not in listed:
                raise Failure("khard does not list %r of %s:\n%s"
                              % (card.fn.value, name, listed))
    japanese = parse_cards("real-address-2.vcf",
                           open(scratch.path("real-address-2.vcf"), "rb").read())[0]
    expect("the Japanese name and its reading",
           (japanese.n.value.family, japanese.n.value.given,
            japanese.contents["x-phonetic-last-name"][0].value),
           ("田中", "太郎", "たなか"))
    expect("the Japanese address", japanese.adr.value.region, "東京都")


# ---- Main ----------------------------------------------------------------------

def missing_clients():
    missing = [c for c in ("khal", "khard") if shutil.which(c) is None]
    for module in ("icalendar", "vobject"):
        try:
            __import__(module)
        except ImportError:
            missing.append("python3-" + module)
    return missing


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[-2], file=sys.stderr)
        return 2
    exporter, make_fixtures = (os.path.abspath(a) for a in sys.argv[1:])
    missing = missing_clients()
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return SKIPPED
    groups = [("our fixtures", lambda s: fixture_cases(s, make_fixtures)),
              ("our Palm OS 5 fixtures",
               lambda s: palm_os5_cases(s, make_fixtures)),
              ("clock changes", lambda s: clock_change_cases(s,
                                                             make_fixtures)),
              ("folders of one item per file",
               lambda s: split_cases(s, make_fixtures))]
    if perl_writers_missing():
        print("the Palm Perl modules are not installed: their databases are "
              "left out")
    else:
        groups.append(("databases of the Palm Perl modules", perl_cases))
    real = os.environ.get("QUORVEX_REAL_DATA")
    if real:
        groups.append(("real device files", lambda s: real_cases(s, real)))
    failed = 0
    for title, group in groups:
        root = tempfile.mkdtemp(prefix="quorvex-clients-")
        try:
            group(Scratch(root, exporter))
            print("ok   %s" % title)
        except Failure as e:
            failed += 1
            print("FAIL %s: %s" % (title, e))
        finally:
            shutil.rmtree(root, ignore_errors=True)
    print("%d files parsed by icalendar and vobject" % len(PARSED))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
