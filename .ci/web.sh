#!/usr/bin/env bash
# The web page: quorvex.html built with Debian's emscripten (web/build.sh),
# the native quorvex-export and the bench databases' writer built beside it,
# each in a folder of its own, then web/test_page.py in headless Chromium
# (Debian's chromium, chromium-driver and python3-selenium): every download
# byte for byte against the native program, Download all against -o DIR,
# no request made, the 32767-record Address book timed against native, and
# a screenshot of the page with the real files (or the samples) loaded.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh cmake make g++ libgtest-dev libbenchmark-dev python3 \
  emscripten chromium chromium-driver python3-selenium

web="${QUORVEX_WEB_BUILD:-build-web}"
native="${QUORVEX_WEB_NATIVE_BUILD:-build-web-native}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

bash web/build.sh "$web"
ls -l "$web/quorvex.html"

cmake -S . -B "$native" -DQUORVEX_WERROR=ON -DQUORVEX_BENCH=ON > /dev/null
cmake --build "$native" -j2 --target quorvex-export make_bench_databases
"$native/bench/make_bench_databases" "$scratch"

# Debian's Python, which has Debian's selenium.
real=()
if [ -n "${QUORVEX_REAL_DATA:-}" ]; then real=(--real "$QUORVEX_REAL_DATA"); fi
mkdir -p "$scratch/work"
/usr/bin/python3 web/test_page.py --page "$web/quorvex.html" \
  --native "$native/quorvex-export" --examples examples --work "$scratch/work" \
  --bench "$scratch/address.pdb" --screenshot "$web/quorvex-page.png" "${real[@]}"
