#!/usr/bin/env bash
# The install rules and the Debian package. A Release build is installed
# with `cmake --install` into a scratch prefix and packed with
# `cpack -G DEB`; lintian must find no error and no warning in the package,
# which is unpacked into a scratch root (dpkg -x), its metadata and files
# are checked, and the installed program, run on the sample databases, must
# print what the program just built prints.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# A umask that leaves files group-writable, as on many desktops: the
# package's modes must not depend on it.
umask 0002

bash .ci/apt-install.sh cmake make g++ dpkg-dev gzip groff-base man-db lintian

build="${QUORVEX_PACKAGE_BUILD:-build-package}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

# Configured as on a machine without GoogleTest: the program and its manual
# page build all the same, and CMake says once that the tests are skipped.
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DQUORVEX_WERROR=ON | tee "$scratch/configure"
[ "$(grep -c 'tests are skipped' "$scratch/configure")" = 1 ] ||
  fail "configured without GoogleTest, CMake does not say once that the tests are skipped"
cmake --build "$build" -j "$(nproc)"
built="$(pwd)/$build/quorvex"
built_export="$(pwd)/$build/quorvex-export"

echo "-- manual pages"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
for page in quorvex quorvex-export; do
  warnings="$(groff -man -Tutf8 -ww -z "man/$page.1" 2>&1)"
  [ -z "$warnings" ] || fail "groff warns about man/$page.1: $warnings"
  MANWIDTH=80 man -l "man/$page.1" > "$scratch/$page.txt" 2> "$scratch/man.err"
  if [ -s "$scratch/man.err" ]; then fail "man -l: $(cat "$scratch/man.err")"; fi
  grep -q 'EXIT STATUS' "$scratch/$page.txt" || fail "man/$page.1 renders empty"
  title="$(echo "$page" | tr 'a-z' 'A-Z')"
  grep -q "^\.TH $title 1 [0-9-]* \"quorvex $version\"" "man/$page.1" ||
    fail "man/$page.1 does not name version $version"
done
head -1 packaging/changelog | grep -qF "quorvex ($version-1)" ||
  fail "packaging/changelog does not begin with version $version-1"

echo "-- cmake --install"
cmake --install "$build" --prefix "$scratch/prefix" > /dev/null
(cd "$scratch/prefix" && find . -type f -o -type l | sort) > "$scratch/installed"
printf '%s\n' ./bin/quorvex ./share/doc/quorvex/LICENSE \
  ./share/man/man1/quorvex.1.gz \
  ./bin/quorvex-export ./share/man/man1/quorvex-export.1.gz | sort |
  diff -u - "$scratch/installed" || fail "cmake --install installs other files"

echo "-- cpack -G DEB"
rm -f "$build"/quorvex_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
debs=("$build"/quorvex_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb in $build"
deb="${debs[0]}"
dpkg-deb -I "$deb"

echo "-- lintian"
# Every tag at warning level or above fails; the informational ones pass.
lintian --fail-on error,warning "$deb" ||
  fail "lintian finds errors or warnings in $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), project $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture: $(field Architecture)"
field Maintainer | grep -Eq '^[^<]+ <[^>]+@[^>]+>$' ||
  fail "Maintainer: $(field Maintainer)"
field Depends | grep -q 'libc6' || fail "Depends: $(field Depends)"
[ -n "$(field Description)" ] || fail "no Description"

# Programs 0755, folders 0755, every other file 0644.
dpkg-deb -c "$deb" | awk '
  $1 ~ /^d/ && $1 != "drwxr-xr-x" { print; bad = 1 }
  $1 ~ /^-/ && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print; bad = 1 }
  $1 ~ /^-/ && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print; bad = 1 }
  END { exit bad }' || fail "the package holds files of other modes"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort > "$scratch/packed"
printf '%s\n' ./usr/bin/quorvex ./usr/share/doc/quorvex/LICENSE \
  ./usr/share/doc/quorvex/changelog.Debian.gz ./usr/share/doc/quorvex/copyright \
  ./usr/share/man/man1/quorvex.1.gz \
  ./usr/bin/quorvex-export ./usr/share/man/man1/quorvex-export.1.gz | sort |
  diff -u - "$scratch/packed" || fail "the package holds other files"

echo "-- the unpacked package"
root="$scratch/root"
dpkg -x "$deb" "$root"
installed="$root/usr/bin/quorvex"
[ -x "$installed" ] || fail "no executable usr/bin/quorvex in the package"
for name in quorvex quorvex-export; do
  page="$root/usr/share/man/man1/$name.1.gz"
  gzip -dc "$page" | cmp -s - "man/$name.1" || fail "packed $name.1 differs"
  MANWIDTH=80 man -l "$page" 2>&1 | cmp -s - "$scratch/$name.txt" ||
    fail "packed $name.1 renders differently"
done

# Same stdout, stderr and exit status as the program just built, run in the
# folder of the samples so that the paths in the reports match.
compare() {
  local status_built status_installed
  set +e
  (cd examples && "$built" "$@") > "$scratch/out.built" 2> "$scratch/err.built"
  status_built=$?
  (cd examples && "$installed" "$@") > "$scratch/out.installed" 2> "$scratch/err.installed"
  status_installed=$?
  set -e
  [ "$status_built" -eq "$status_installed" ] ||
    fail "quorvex $*: status $status_installed, built $status_built"
  cmp -s "$scratch/out.built" "$scratch/out.installed" ||
    fail "quorvex $*: standard output differs"
  cmp -s "$scratch/err.built" "$scratch/err.installed" ||
    fail "quorvex $*: standard error differs"
}

[ -f examples/MemoDB.pdb ] || fail "examples/MemoDB.pdb is missing"
compare MemoDB.pdb
[ -s "$scratch/out.installed" ] || fail "the installed quorvex printed nothing"
compare -v -appinf -separator -deleted MemoDB.pdb
compare -header MemoDB.pdb
for sample in examples/*.pdb; do
  compare -v -deleted "$(basename "$sample")"
  compare -recinf "$(basename "$sample")"
done
compare

# The same for quorvex-export.
installed_export="$root/usr/bin/quorvex-export"
[ -x "$installed_export" ] || fail "no executable usr/bin/quorvex-export"
built="$built_export"
installed="$installed_export"
for sample in examples/*.pdb; do
  compare "$(basename "$sample")"
  compare -f json --deleted "$(basename "$sample")"
done
[ -s "$scratch/out.installed" ] || fail "the installed quorvex-export printed nothing"
compare --help
echo "package: $(basename "$deb") installs and runs"
