#!/usr/bin/env bash
# Bounded fuzz runs: each harness for QUORVEX_FUZZ_SECONDS (60) seconds with
# a fixed seed, on a copy of the seed corpus written by make_seeds; then the
# decoder's harness of a build without vector instructions (-DQUORVEX_SIMD=OFF,
# the decoder of ARM and MSVC) for QUORVEX_FUZZ_PLAIN_SECONDS (20) seconds.
# A crash, a sanitizer report, a timeout, a leak or running out of memory makes
# libFuzzer exit nonzero, which fails the script; the input that did it is
# left under $build/fuzz-run/artifacts.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/install-clang.sh

build="${QUORVEX_FUZZ_BUILD:-build-fuzz}"
plain="${QUORVEX_FUZZ_PLAIN_BUILD:-build-fuzz-plain}"
seconds="${QUORVEX_FUZZ_SECONDS:-60}"
plain_seconds="${QUORVEX_FUZZ_PLAIN_SECONDS:-20}"

CXX=clang++ cmake -S . -B "$build" -DQUORVEX_WERROR=ON -DQUORVEX_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target fuzz_database fuzz_doc_decompress \
  fuzz_export fuzz_zone_file make_seeds
CXX=clang++ cmake -S . -B "$plain" -DQUORVEX_WERROR=ON -DQUORVEX_FUZZ=ON \
  -DQUORVEX_SIMD=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$plain" -j "$(nproc)" --target fuzz_doc_decompress

run="$build/fuzz-run"
rm -rf "$run"
mkdir -p "$run/seeds/database" "$run/seeds/doc_decompress" \
  "$run/seeds/zone_file" "$run/artifacts"
"$build/fuzz/make_seeds" "$run/seeds/database" "$run/seeds/doc_decompress"
# quorvex-export's writers start from the same databases.
cp -r "$run/seeds/database" "$run/seeds/export"
# The zone-file reader starts from a few files of the system's zone database
# (with summer time, half an hour of it, leap seconds, none at all).
for zone in Europe/Berlin Australia/Lord_Howe right/Europe/Berlin UTC; do
  if [ -f "/usr/share/zoneinfo/$zone" ]; then
    cp "/usr/share/zoneinfo/$zone" "$run/seeds/zone_file/${zone//\//_}"
  fi
done

export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# fuzz BINARY NAME SECONDS: one bounded run on a copy of NAME's seeds.
fuzz() {
  echo "== $2 for $3s"
  cp -r "$run/seeds/${2%-plain}" "$run/corpus-$2"
  "$1" -seed=1 -max_total_time="$3" \
    -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -dict=fuzz/palm.dict -print_final_stats=1 \
    -artifact_prefix="$run/artifacts/$2-" "$run/corpus-$2"
}
for harness in database doc_decompress export zone_file; do
  fuzz "$build/fuzz/fuzz_$harness" "$harness" "$seconds"
done
fuzz "$plain/fuzz/fuzz_doc_decompress" doc_decompress-plain "$plain_seconds"
