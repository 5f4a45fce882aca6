#!/usr/bin/env bash
# Speed and memory of quorvex-export on the largest Address database (32767
# entries): its JSON beside quorvex's CSV of the same database, and cat
# copying the JSON from a regular file, all writing to /dev/null. Prints
# the median wall times of RUNS rounds, the ratio of the JSON export to the
# CSV, and the peak memory of each, also for a database of 100 entries.
#
#   bash bench/export_speed.sh     (RUNS=7 RECORDS=32767 BUILD_DIR=build-bench)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. bench/timing.sh

runs=${RUNS:-7}
records=${RECORDS:-32767}
build=${BUILD_DIR:-build-bench}

bash .ci/apt-install.sh cmake g++ libbenchmark-dev libgtest-dev time python3

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j 8 --target quorvex quorvex-export make_large_address >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/bench/make_large_address" "$data/address.pdb" "$records"
"$build/bench/make_large_address" "$data/small.pdb" 100
"$build/quorvex-export" -f json "$data/address.pdb" > "$data/address.json"
python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert len(d["records"]) == int(sys.argv[2])' \
  "$data/address.json" "$records"

names=(quorvex-csv quorvex-export-json cat-json)
command_of() {
  case $1 in
    quorvex-csv) echo "$build/quorvex $data/address.pdb" ;;
    quorvex-export-json) echo "$build/quorvex-export -f json $data/address.pdb" ;;
    cat-json) echo "cat $data/address.json" ;;
  esac
}
measure_medians "$runs"

echo "Address database of $records entries ($(stat -c %s "$data/address.pdb") bytes; JSON $(stat -c %s "$data/address.json") bytes, CSV $("$build/quorvex" "$data/address.pdb" | wc -c) bytes); median of $runs runs, output to /dev/null"
for name in "${names[@]}"; do
  printf '  %-22s %8s s\n' "$name" "${median_of[$name]}"
done
echo "  JSON export / CSV: $(ratio "${median_of[quorvex-export-json]}" "${median_of[quorvex-csv]}") (target at most 3)"
echo "Peak memory (KB), $records entries / 100 entries:"
printf '  %-22s %8s / %s\n' quorvex-csv "$(peak_kb "$build/quorvex $data/address.pdb")" \
  "$(peak_kb "$build/quorvex $data/small.pdb")"
printf '  %-22s %8s / %s\n' quorvex-export-json \
  "$(peak_kb "$build/quorvex-export -f json $data/address.pdb")" \
  "$(peak_kb "$build/quorvex-export -f json $data/small.pdb")"
printf '  %-22s %8s\n' cat-json "$(peak_kb "cat $data/address.json")"
