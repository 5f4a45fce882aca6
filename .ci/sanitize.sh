#!/usr/bin/env bash
# The whole test suite against sanitized builds (clang): AddressSanitizer +
# UndefinedBehaviorSanitizer, then ThreadSanitizer for the Doc converter's
# helper threads. The end-to-end tests run the quorvex of the same build
# dir, so the sanitized program is what they exercise. An ASan or UBSan
# report aborts the process (a signal), a TSan report ends it with status
# 66; no test expects either.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/install-clang.sh

# suite BUILD_DIR COMPILE_FLAGS LINK_FLAGS: builds with them and runs ctest.
suite() {
  CXX=clang++ cmake -S . -B "$1" -DQUORVEX_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$2" \
    -DCMAKE_EXE_LINKER_FLAGS="$3"
  cmake --build "$1" -j "$(nproc)"
  ctest --test-dir "$1" -j "$(nproc)" --output-on-failure
}

ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1" \
UBSAN_OPTIONS="abort_on_error=1:halt_on_error=1:print_stacktrace=1" \
  suite "${QUORVEX_ASAN_BUILD:-build-asan}" \
    "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    "-fsanitize=address,undefined"

TSAN_OPTIONS="halt_on_error=1:exitcode=66" \
  suite "${QUORVEX_TSAN_BUILD:-build-tsan}" \
    "-fsanitize=thread" "-fsanitize=thread"
