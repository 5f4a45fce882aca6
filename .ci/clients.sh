#!/usr/bin/env bash
# Calendars and address books from quorvex-export, imported by real
# clients: installs Debian's khal, khard, Python icalendar and vobject, the
# Radicale server and vdirsyncer (and the Palm Perl modules that write
# databases for them), brings the programs in a build folder of its own
# (./build-clients, or the one QUORVEX_BUILD names) up to date and runs the
# clients' test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh khal khard python3-icalendar python3-vobject \
  libpalm-perl perl radicale vdirsyncer

build="${QUORVEX_BUILD:-build-clients}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DQUORVEX_WERROR=ON
fi
cmake --build "$build" -j "$(nproc)" --target quorvex-export make_calendar_fixtures
# Debian's modules are for Debian's Python; exit status 77 (a client
# missing) fails this stage like any other.
/usr/bin/python3 tests/clients/clients_test.py "$build/quorvex-export" \
  "$build/tests/make_calendar_fixtures"
# The folders of one item per file through a CalDAV and CardDAV server.
/usr/bin/python3 tests/clients/server_test.py "$build/quorvex-export" \
  "$build/tests/make_calendar_fixtures"
