#!/usr/bin/env bash
# Databases written by independent tools (txt2pdbdoc and Debian's Palm Perl
# modules), read back by quorvex. Installs the writers, brings the program in
# the build directory (./build, which the test stages leave, unless
# QUORVEX_BUILD names another) up to date and runs the group against it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh txt2pdbdoc libpalm-perl python3 perl

build="${QUORVEX_BUILD:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DQUORVEX_WERROR=ON
fi
cmake --build "$build" -j "$(nproc)" --target quorvex
# Exit status 77 (writers missing) fails this stage like any other.
python3 tests/independent/independent_test.py "$build/quorvex"
