#!/usr/bin/env bash
# The build of processors without vector instructions: the PalmDoc decoder
# configured without SSE2 (-DQUORVEX_SIMD=OFF), so that it expands one code
# at a time as on ARM and with MSVC, built and tested in a folder of its
# own; then a Debug build of the same tree, without optimisation and with
# assertions, tested the same way.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh cmake make g++ libgtest-dev python3

# Databases from real handhelds, kept beside the repository when present.
real="$(cd .. && pwd)/shared/testdata/real"
if [ -d "$real" ] && [ -z "${QUORVEX_REAL_DATA:-}" ]; then
  export QUORVEX_REAL_DATA="$real"
fi

plain="${QUORVEX_PLAIN_BUILD:-build-plain}"
echo "== plain decoder in $plain"
cmake -S . -B "$plain" -DQUORVEX_WERROR=ON -DQUORVEX_SIMD=OFF
cmake --build "$plain" -j "$(nproc)"
ctest --test-dir "$plain" -j "$(nproc)" --output-on-failure

debug="${QUORVEX_DEBUG_BUILD:-build-debug}"
echo "== Debug build in $debug"
cmake -S . -B "$debug" -DQUORVEX_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build "$debug" -j "$(nproc)"
ctest --test-dir "$debug" -j "$(nproc)" --output-on-failure
