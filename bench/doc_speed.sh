#!/usr/bin/env bash
# Speed and memory of the Doc converter on the largest Doc e-text a database
# can hold (32767 records, about 134 MB of text), side by side with Debian's
# txt2pdbdoc decoder and with cat copying the decoded text, all writing to
# /dev/null. Prints the median wall times of RUNS rounds, their ratios, peak
# memory and the number of write calls.
#
#   bash bench/doc_speed.sh            (RUNS=7 RECORDS=32767 BUILD_DIR=build-bench)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. bench/timing.sh

runs=${RUNS:-7}
records=${RECORDS:-32767}
build=${BUILD_DIR:-build-bench}

bash .ci/apt-install.sh cmake g++ libbenchmark-dev libgtest-dev \
  txt2pdbdoc strace time

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvex make_large_doc doc_decompress_bench >/dev/null
quorvex="$build/quorvex"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir "$data/small"
"$build/bench/make_large_doc" "$data" "$records"
"$build/bench/make_large_doc" "$data/small" 100
text_bytes=$(stat -c %s "$data/text.txt")

# name and command of each contestant
names=(quorvex-compressed quorvex-plain txt2pdbdoc-compressed txt2pdbdoc-plain cat)
command_of() {
  case $1 in
    quorvex-compressed) echo "$quorvex $data/compressed.pdb" ;;
    quorvex-plain) echo "$quorvex $data/plain.pdb" ;;
    txt2pdbdoc-compressed) echo "txt2pdbdoc -d $data/compressed.pdb" ;;
    txt2pdbdoc-plain) echo "txt2pdbdoc -d $data/plain.pdb" ;;
    cat) echo "cat $data/text.txt" ;;
  esac
}

# The converters must agree with the text before their speed means anything.
for kind in compressed plain; do
  "$quorvex" "$data/$kind.pdb" | tail -n +2 | cmp -s - "$data/text.txt" ||
    { echo "quorvex: wrong text for $kind.pdb" >&2; exit 1; }
  txt2pdbdoc -d "$data/$kind.pdb" | cmp -s - "$data/text.txt" ||
    { echo "txt2pdbdoc: wrong text for $kind.pdb" >&2; exit 1; }
done

measure_medians "$runs"
writes() {  # write and writev calls of one run, both streams to /dev/null
  strace -f -c -e trace=write,writev -o "$data/strace" $1 >/dev/null 2>&1
  awk '$NF == "write" || $NF == "writev" { n += $4 } END { print n + 0 }' \
    "$data/strace"
}

echo "Doc e-text of $records records, $text_bytes bytes of text; median of $runs runs, output to /dev/null"
printf '  %-24s %8s s\n' quorvex,compressed "${median_of[quorvex-compressed]}" \
  quorvex,plain "${median_of[quorvex-plain]}" \
  "txt2pdbdoc -d,compressed" "${median_of[txt2pdbdoc-compressed]}" \
  "txt2pdbdoc -d,plain" "${median_of[txt2pdbdoc-plain]}" \
  "cat of the text" "${median_of[cat]}"
echo "ratios:"
echo "  txt2pdbdoc -d / quorvex, compressed: $(ratio "${median_of[txt2pdbdoc-compressed]}" "${median_of[quorvex-compressed]}")  (wanted >= 5)"
echo "  txt2pdbdoc -d / quorvex, plain:      $(ratio "${median_of[txt2pdbdoc-plain]}" "${median_of[quorvex-plain]}")  (wanted >= 3)"
echo "  quorvex / cat, compressed:           $(ratio "${median_of[quorvex-compressed]}" "${median_of[cat]}")  (wanted <= 4)"
echo "  quorvex / cat, plain:                $(ratio "${median_of[quorvex-plain]}" "${median_of[cat]}")  (wanted <= 4)"

q_large=$(peak_kb "$quorvex $data/compressed.pdb")
q_plain=$(peak_kb "$quorvex $data/plain.pdb")
q_small=$(peak_kb "$quorvex $data/small/compressed.pdb")
c_large=$(peak_kb "cat $data/text.txt")
t_large=$(peak_kb "txt2pdbdoc -d $data/compressed.pdb")
echo "peak memory (KB): quorvex $q_large compressed, $q_plain plain, $q_small on 100 records;" \
  "txt2pdbdoc -d $t_large; cat $c_large; quorvex / cat $(ratio "$q_large" "$c_large") (wanted <= 1.5)"

for kind in compressed plain; do
  n=$(writes "$quorvex $data/$kind.pdb")
  echo "write calls, quorvex $kind.pdb: $n, $(( text_bytes / n )) bytes each on average"
done
n=$(writes "$quorvex -v $data/compressed.pdb")
echo "write calls, quorvex -v compressed.pdb: $n (the marks on the error stream flush standard output)"

echo "decompressDoc alone:"
"$build/bench/doc_decompress_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|Benchmark'
