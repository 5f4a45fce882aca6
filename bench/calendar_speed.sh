#!/usr/bin/env bash
# Speed and memory of quorvex-export's iCalendar writer on the largest
# Datebook a database can hold (32767 appointments), side by side with
# quorvex's CSV of the same database and with cat copying the calendar
# from a regular file, all writing to /dev/null. Prints the median wall
# times of RUNS rounds, their ratios and the peak memory on 32767 and on
# 100 appointments.
#
#   bash bench/calendar_speed.sh       (RUNS=7 RECORDS=32767 BUILD_DIR=build-bench)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. bench/timing.sh

runs=${RUNS:-7}
records=${RECORDS:-32767}
build=${BUILD_DIR:-build-bench}

bash .ci/apt-install.sh cmake g++ libbenchmark-dev libgtest-dev time

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j 8 --target quorvex quorvex-export make_large_datebook >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/bench/make_large_datebook" "$data" "$records"
"$build/quorvex-export" -o "$data/datebook.ics" "$data/datebook.pdb" 2>"$data/errors"
ics_bytes=$(stat -c %s "$data/datebook.ics")
# Every appointment is an event, and none was reported.
[ ! -s "$data/errors" ] && [ "$(grep -c '^BEGIN:VEVENT' "$data/datebook.ics")" -eq "$records" ] ||
  { echo "quorvex-export: wrong calendar of datebook.pdb" >&2; exit 1; }

names=(quorvex-csv export-ics export-ics-zone cat-ics)
command_of() {
  case $1 in
    quorvex-csv) echo "$build/quorvex $data/datebook.pdb" ;;
    export-ics) echo "$build/quorvex-export $data/datebook.pdb" ;;
    export-ics-zone) echo "$build/quorvex-export --timezone Europe/Berlin $data/datebook.pdb" ;;
    cat-ics) echo "cat $data/datebook.ics" ;;
  esac
}

measure_medians "$runs"

echo "Datebook of $records appointments, $ics_bytes bytes of iCalendar; median of $runs runs, output to /dev/null"
printf '  %-34s %8s s\n' "quorvex (CSV)" "${median_of[quorvex-csv]}" \
  "quorvex-export -f ics" "${median_of[export-ics]}" \
  "quorvex-export -f ics --timezone" "${median_of[export-ics-zone]}" \
  "cat of the calendar" "${median_of[cat-ics]}"
echo "ratios:"
echo "  quorvex-export ics / quorvex CSV:            $(ratio "${median_of[export-ics]}" "${median_of[quorvex-csv]}")  (wanted <= 3)"
echo "  quorvex-export ics --timezone / quorvex CSV: $(ratio "${median_of[export-ics-zone]}" "${median_of[quorvex-csv]}")"
echo "  quorvex-export ics / cat:                    $(ratio "${median_of[export-ics]}" "${median_of[cat-ics]}")"

large=$(peak_kb "$build/quorvex-export $data/datebook.pdb")
small=$(peak_kb "$build/quorvex-export $data/datebook-small.pdb")
zoned=$(peak_kb "$build/quorvex-export --timezone Europe/Berlin $data/datebook.pdb")
echo "peak memory (KB): quorvex-export $large on $records appointments, $small on 100," \
  "$zoned with --timezone (wanted: the same on both sizes)"
