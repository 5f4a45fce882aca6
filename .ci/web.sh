#!/usr/bin/env bash
# The web page: quorvex.html built with Debian's emscripten (web/build.sh),
# the native quorvex-export and the bench databases' writer built beside it,
# each in a folder of its own, then web/test_page.py in headless Chromium
# (Debian's chromium, chromium-driver and python3-selenium): every download
# byte for byte against the native program, Download all against -o DIR,
# no request made, the 32767-record Address book timed against native, and
# a screenshot of the page with the real files (or the samples) loaded.
# Then web/test_firefox.mjs in headless Firefox (Debian's firefox-esr over
# WebDriver BiDi, with puppeteer-core from npm, which brings no browser):
# the samples' downloads against the native program again. Last, the
# Debian package made with the page holds it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh cmake make g++ libgtest-dev libbenchmark-dev python3 \
  emscripten tzdata chromium chromium-driver python3-selenium dpkg-dev gzip firefox-esr
# npm comes with some builds of Node.js and is a package of its own in Debian.
command -v npm > /dev/null || bash .ci/apt-install.sh npm

web="${QUORVEX_WEB_BUILD:-build-web}"
native="${QUORVEX_WEB_NATIVE_BUILD:-build-web-native}"
package="${QUORVEX_WEB_PACKAGE_BUILD:-build-web-package}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

bash web/build.sh "$web"
ls -l "$web/quorvex.html"

cmake -S . -B "$native" -DQUORVEX_WERROR=ON -DQUORVEX_BENCH=ON > /dev/null
cmake --build "$native" -j "$(nproc)" --target quorvex-export make_bench_databases
"$native/bench/make_bench_databases" "$scratch"

# Debian's Python, which has Debian's selenium.
real=()
if [ -n "${QUORVEX_REAL_DATA:-}" ]; then real=(--real "$QUORVEX_REAL_DATA"); fi
mkdir -p "$scratch/work"
/usr/bin/python3 web/test_page.py --page "$web/quorvex.html" \
  --native "$native/quorvex-export" --examples examples --work "$scratch/work" \
  --bench "$scratch/address.pdb" --screenshot "$web/quorvex-page.png" "${real[@]}"

echo "-- the page in Firefox"
mkdir -p "$scratch/firefox" "$scratch/firefox-work"
(cd "$scratch/firefox" &&
  npm install --no-save --no-audit --no-fund --loglevel=error puppeteer-core@23 > /dev/null)
# Beside its node_modules, where the import finds puppeteer-core.
cp web/test_firefox.mjs "$scratch/firefox/"
node "$scratch/firefox/test_firefox.mjs" "$web/quorvex.html" "$native/quorvex-export" \
  examples "$scratch/firefox-work"

echo "-- the page in the package"
rm -rf "$package"
cmake -S . -B "$package" -DBUILD_TESTING=OFF -DQUORVEX_WERROR=ON \
  -DQUORVEX_WEB_PAGE="$(pwd)/$web/quorvex.html" > /dev/null
cmake --build "$package" -j "$(nproc)" > /dev/null
cmake --install "$package" --prefix "$scratch/prefix" > /dev/null
cmp "$web/quorvex.html" "$scratch/prefix/share/quorvex/quorvex.html"
(cd "$package" && cpack -G DEB > /dev/null)
dpkg-deb -c "$package"/quorvex_*.deb | grep -q ' \./usr/share/quorvex/quorvex\.html$' ||
  { echo "web: the package does not hold usr/share/quorvex/quorvex.html" >&2; exit 1; }
echo "web: the package holds usr/share/quorvex/quorvex.html"
