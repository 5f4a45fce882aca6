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

runs=${RUNS:-7}
records=${RECORDS:-32767}
build=${BUILD_DIR:-build-bench}

bash .ci/apt-install.sh cmake g++ libbenchmark-dev libgtest-dev time

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j 8 --target quorvex quorvex-export make_large_datebook >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/bench/make_large_datebook" "$data" "$records"
"$build/quorvex-export" -o "$data/datebook.ics" "$data/datebook.pdb"
ics_bytes=$(stat -c %s "$data/datebook.ics")

names=(quorvex-csv export-ics export-ics-zone cat-ics)
command_of() {
  case $1 in
    quorvex-csv) echo "$build/quorvex $data/datebook.pdb" ;;
    export-ics) echo "$build/quorvex-export $data/datebook.pdb" ;;
    export-ics-zone) echo "$build/quorvex-export --timezone Europe/Berlin $data/datebook.pdb" ;;
    cat-ics) echo "cat $data/datebook.ics" ;;
  esac
}

seconds() {  # wall time of one run of the command in $1, output to /dev/null
  local start end
  start=$EPOCHREALTIME
  $1 >/dev/null
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
peak_kb() { /usr/bin/time -f %M $1 2>&1 >/dev/null | tail -1; }

declare -A times median_of
for name in "${names[@]}"; do $(command_of "$name") >/dev/null; done  # warm the cache
for ((round = 0; round < runs; round++)); do
  for name in "${names[@]}"; do
    times[$name]+="$(seconds "$(command_of "$name")") "
  done
done
for name in "${names[@]}"; do
  median_of[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
done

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
