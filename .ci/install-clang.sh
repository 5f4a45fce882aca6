#!/usr/bin/env bash
# Installs the release's default clang with the runtimes of its sanitizers
# and of libFuzzer, then checks that clang++ links a fuzz target with them. On
# releases whose clang keeps those runtimes in a package of their own
# (libclang-rt-N-dev) the metapackage libclang-rt-dev names it; older
# releases carry them in libclang-common-N-dev, which clang depends on.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh clang
if apt-cache show libclang-rt-dev > /dev/null 2>&1; then
  bash .ci/apt-install.sh libclang-rt-dev
fi

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
  > "$probe/probe.cc"
clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cc" -o "$probe/probe" ||
  { echo "install-clang: clang++ cannot link with its sanitizer runtimes" >&2; exit 1; }
