#!/usr/bin/env bash
# Builds the web page: quorvex-export compiled to WebAssembly with
# emscripten (Debian's package), and the page around it, in one file.
#
#   bash web/build.sh [BUILD_DIR]     (default build-web)
#
# writes BUILD_DIR/quorvex.html and prints its path.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${1:-build-web}"

# emscripten's JavaScript tools need Node.js modules that Debian keeps in
# /usr/share/nodejs, where a Node.js from outside Debian does not look.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DQUORVEX_WEB=ON -DQUORVEX_WERROR=ON > "$build.configure.log" ||
  { cat "$build.configure.log" >&2; exit 1; }
rm -f "$build.configure.log"
cmake --build "$build" -j "$(nproc)" --target quorvex-page
echo "$(pwd)/$build/quorvex.html"
