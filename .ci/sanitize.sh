#!/usr/bin/env bash
# The whole test suite against an AddressSanitizer + UndefinedBehaviorSanitizer
# build (clang). The end-to-end tests run the quorvex of the same build dir,
# so the sanitized program is what they exercise. Any sanitizer report aborts
# the process (a signal, never exit status 0 or 1), which the tests see.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/install-clang.sh

build="${QUORVEX_ASAN_BUILD:-build-asan}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all"
flags="$flags -fno-omit-frame-pointer"

CXX=clang++ cmake -S . -B "$build" -DQUORVEX_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="abort_on_error=1:halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure
