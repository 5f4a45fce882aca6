#!/usr/bin/env bash
# Databases written by independent tools (txt2pdbdoc and Debian's Palm Perl
# modules), read back by quorvex and by quorvex-export. Installs the
# writers, builds the programs in a build folder of its own
# (./build-independent, or the one QUORVEX_BUILD names) and runs the groups
# against them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh txt2pdbdoc libpalm-perl python3 perl

build="${QUORVEX_BUILD:-build-independent}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DQUORVEX_WERROR=ON
fi
cmake --build "$build" -j "$(nproc)" --target quorvex quorvex-export
# Exit status 77 (writers missing) fails this stage like any other.
python3 tests/independent/independent_test.py "$build/quorvex"
python3 tests/independent/export_independent_test.py "$build/quorvex-export"
