#!/usr/bin/python3
"""Calendars and address books from quorvex-export, kept by a server.

quorvex-export writes a folder of one item per file (--split -o DIR), the
layout of vdirsyncer's filesystem storage; vdirsyncer uploads such folders
to a CalDAV and CardDAV server (Radicale, started here on 127.0.0.1 and
stopped by its process id) and downloads them again into empty folders.
What comes back must be what went in: the same items under the same UIDs,
each with the same properties, and every time zone with every observance
it was given.

Every program runs in a scratch folder with configuration files of its own
there; HOME and the XDG folders point into it.

Usage: server_test.py QUORVEX-EXPORT MAKE-CALENDAR-FIXTURES
Exit status 0 when every case passes, 1 when one fails, 77 (skipped) when
Radicale or vdirsyncer is not installed.
"""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77

# Properties a server may write anew when it stores an item.
SERVER_OWN = {"PRODID"}


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(command, env, cwd, stdin=None):
    r = subprocess.run(command, cwd=cwd, env=env, input=stdin,
                       capture_output=True)
    if r.returncode != 0:
        raise Failure("%s: status %d\n%s%s" % (
            " ".join(command), r.returncode,
            r.stdout.decode(errors="replace")[-3000:],
            r.stderr.decode(errors="replace")[-3000:]))
    return r


def unfolded_lines(data):
    text = data.decode("utf-8").replace("\r\n", "\n")
    lines = []
    for line in text.split("\n"):
        if line.startswith((" ", "\t")) and lines:
            lines[-1] += line[1:]
        elif line:
            lines.append(line)
    return lines


def components(data):
    """Each component of an item as (name, sorted content lines), nested
    components apart; the item's own VCALENDAR or VCARD lines included."""
    found, stack = [], []
    for line in unfolded_lines(data):
        name = line.split(":", 1)[0].split(";", 1)[0].upper()
        if name == "BEGIN":
            stack.append((line.split(":", 1)[1].upper(), []))
        elif name == "END":
            kind, lines = stack.pop()
            found.append((kind, sorted(lines)))
        elif name not in SERVER_OWN and stack:
            stack[-1][1].append(line)
    return sorted(found)


def items_of(folder):
    """The items of a vdirsyncer filesystem collection by their UID."""
    items = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        uid = [l for l in unfolded_lines(data) if l.startswith("UID:")]
        if len(uid) != 1:
            raise Failure("%s: %d UID lines" % (name, len(uid)))
        items[uid[0][4:]] = components(data)
    return items


def observances(items):
    return sum(1 for comps in items.values() for kind, _ in comps
               if kind in ("STANDARD", "DAYLIGHT"))


class Server:
    """Radicale on 127.0.0.1 without authentication, storing in root."""

    def __init__(self, root, env):
        self.port = free_port()
        self.url = "http://127.0.0.1:%d/" % self.port
        self.process = subprocess.Popen(
            ["radicale", "--config", "",
             "--server-hosts", "127.0.0.1:%d" % self.port,
             "--auth-type", "none",
             "--storage-filesystem-folder", os.path.join(root, "storage")],
            env=env, cwd=root, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(root, "radicale.log"), "wb"))
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure("radicale ended with status %d"
                              % self.process.returncode)
            try:
                socket.create_connection(("127.0.0.1", self.port), 1).close()
                return
            except OSError:
                time.sleep(0.1)
        self.stop()
        raise Failure("radicale did not answer within 30 s")

    def stop(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.kill(self.process.pid, signal.SIGKILL)
                self.process.wait()


def vdirsyncer_config(root, url, kind, up, down):
    """Two pairs: the exported folders up to the server, the server down
    into empty folders. kind is caldav or carddav."""
    ext = ".ics" if kind == "caldav" else ".vcf"
    return """[general]
status_path = "%(root)s/status/"

[pair up]
a = "exported"
b = "server"
collections = ["from a"]
conflict_resolution = "a wins"

[pair down]
a = "server"
b = "returned"
collections = ["from a"]

[storage exported]
type = "filesystem"
path = "%(up)s"
fileext = "%(ext)s"

[storage server]
type = "%(kind)s"
url = "%(url)suser/"
username = "user"
password = "user"

[storage returned]
type = "filesystem"
path = "%(down)s"
fileext = "%(ext)s"
""" % {"root": root, "url": url, "kind": kind, "up": up, "down": down,
       "ext": ext}


def round_trip(root, env, exporter, database, collection, kind, options):
    """Exports database as one item per file, syncs the folder to a fresh
    server and back; returns the items sent and the items returned."""
    up = os.path.join(root, "up")
    down = os.path.join(root, "down")
    os.makedirs(down)
    os.makedirs(os.path.join(up, collection))
    run([exporter, *options, "--split", "-o", os.path.join(up, collection),
         database], env, root)
    sent = items_of(os.path.join(up, collection))
    if not sent:
        raise Failure("%s: no items exported" % database)
    server = Server(root, env)
    try:
        config = os.path.join(root, "vdirsyncer.conf")
        with open(config, "w") as f:
            f.write(vdirsyncer_config(root, server.url, kind, up, down))
        env = dict(env, VDIRSYNCER_CONFIG=config)
        run(["vdirsyncer", "discover", "up"], env, root, stdin=b"y\n" * 8)
        run(["vdirsyncer", "sync", "up"], env, root)
        run(["vdirsyncer", "discover", "down"], env, root, stdin=b"y\n" * 8)
        run(["vdirsyncer", "sync", "down"], env, root)
    finally:
        server.stop()
    returned = {}
    for name in os.listdir(down):
        returned.update(items_of(os.path.join(down, name)))
    return sent, returned


def compare(what, sent, returned):
    if sorted(sent) != sorted(returned):
        raise Failure("%s: UIDs sent %r, returned %r"
                      % (what, sorted(sent), sorted(returned)))
    for uid in sent:
        if sent[uid] != returned[uid]:
            raise Failure("%s: item %s changed on the server:\n  sent     "
                          "%r\n  returned %r" % (what, uid, sent[uid],
                                                 returned[uid]))


CASES = [
    # database, collection, server kind, export options
    ("datebook.pdb", "calendar", "caldav", []),
    ("datebook.pdb", "berlin", "caldav", ["--timezone", "Europe/Berlin"]),
    ("clock-changes.pdb", "new-york", "caldav",
     ["--timezone", "America/New_York"]),
    ("todo.pdb", "tasks", "caldav", []),
    ("calendar-os5.pdb", "calendar-os5", "caldav", []),
    ("tasks-os5.pdb", "tasks-os5", "caldav", []),
    ("address.pdb", "contacts", "carddav", []),
    ("contacts.pdb", "contacts", "carddav", []),
]


def real_cases(real):
    """The real device files of the kinds a server keeps."""
    cases = []
    for name in sorted(os.listdir(real)):
        if name.startswith("AddressDB"):
            cases.append((os.path.join(real, name), "contacts", "carddav", []))
        elif name.startswith(("DatebookDB", "ToDoDB")):
            cases.append((os.path.join(real, name), "calendar", "caldav",
                          ["--timezone", "Europe/Berlin"]))
    return cases


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[-2], file=sys.stderr)
        return 2
    missing = [p for p in ("radicale", "vdirsyncer") if shutil.which(p) is None]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return SKIPPED
    exporter, make_fixtures = (os.path.abspath(a) for a in sys.argv[1:])
    fixtures = tempfile.mkdtemp(prefix="quorvex-server-fixtures-")
    failed = 0
    try:
        subprocess.run([make_fixtures, fixtures], check=True)
        cases = [(os.path.join(fixtures, d), c, k, o) for d, c, k, o in CASES]
        real = os.environ.get("QUORVEX_REAL_DATA")
        if real:
            cases += real_cases(real)
        for database, collection, kind, options in cases:
            title = " ".join([os.path.basename(database), *options])
            root = tempfile.mkdtemp(prefix="quorvex-server-")
            env = dict(os.environ)
            env.pop("TZ", None)
            for var, sub in (("HOME", "home"),
                             ("XDG_CONFIG_HOME", "home/.config"),
                             ("XDG_DATA_HOME", "home/.local/share"),
                             ("XDG_CACHE_HOME", "home/.cache")):
                env[var] = os.path.join(root, sub)
                os.makedirs(env[var], exist_ok=True)
            try:
                sent, returned = round_trip(root, env, exporter, database,
                                            collection, kind, options)
                compare(title, sent, returned)
                print("ok   %s: %d items, %d time zone observances"
                      % (title, len(sent), observances(sent)))
            except Failure as e:
                failed += 1
                print("FAIL %s: %s" % (title, e))
            finally:
                shutil.rmtree(root, ignore_errors=True)
    finally:
        shutil.rmtree(fixtures, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
