#!/usr/bin/env bash
# The PalmDoc decoder alone on four corpora (English prose, accented Latin
# prose, code page 932 text, every byte value) beside the old
# code-at-a-time loop, in the bench build (SSE2 on x86-64) and in one
# without vector instructions (BUILD_DIR-plain, -DQUORVEX_SIMD=OFF), as a
# table of the medians. bench/speed.sh ends with it; alone:
#
#   bash bench/decoder_speed.sh    (RUNS=11 BUILD_DIR=build-bench JOBS=nproc)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${RUNS:-11}
build=${BUILD_DIR:-build-bench}
jobs=${JOBS:-$(nproc)}

bash .ci/apt-install.sh cmake g++ libbenchmark-dev libgtest-dev
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target doc_decompress_bench >/dev/null
plain_build="$build-plain"
cmake -S . -B "$plain_build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=ON \
  -DQUORVEX_SIMD=OFF >/dev/null
cmake --build "$plain_build" -j "$jobs" --target doc_decompress_bench >/dev/null

# decoder_medians BUILD: "corpus decoder MB/s" for each benchmark, the
# median of its repetitions, taken in turns with the others.
decoder_medians() {
  "$1/bench/doc_decompress_bench" --benchmark_repetitions="$runs" \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"$/ {
      split($1, part, "/"); sub(/_median"$/, "", part[3])
      printf "%s %s %.0f\n", part[2], part[3], $6 / 1e6 }'
}
echo "decompressDoc alone, MB of text a second; median of $runs runs, in turns"
{
  decoder_medians "$build" | sed 's/^/sse2 /'
  decoder_medians "$plain_build" | sed 's/^/plain /'
} | awk '{ v[$2, $1, $3] = $4 }
  END {
    n = split("english-prose accented-latin cp932-japanese every-byte", order, " ")
    print "| text | SSE2 build: old loop | SSE2 build: decoder | plain build: old loop | plain build: decoder |"
    print "|---|---|---|---|---|"
    for (k = 1; k <= n; k++) {
      c = order[k]
      printf "| %s | %s | %s | %s | %s |\n", c, v[c, "sse2", "old-loop"],
        v[c, "sse2", "decoder"], v[c, "plain", "old-loop"], v[c, "plain", "decoder"]
    }
  }'
