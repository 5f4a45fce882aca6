#!/usr/bin/env bash
# The install rules and the Debian package. A Release build is installed
# with `cmake --install` into a scratch prefix and packed with
# `cpack -G DEB`; the package is unpacked into a scratch root (dpkg -x), its
# metadata and files are checked, and the installed program, run on the
# sample databases, must print what the program just built prints.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh cmake g++ dpkg-dev gzip groff-base man-db

build="${QUORVEX_PACKAGE_BUILD:-build-package}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DQUORVEX_WERROR=ON
cmake --build "$build" -j 8
built="$(pwd)/$build/quorvex"
built_export="$(pwd)/$build/quorvex-export"

echo "-- manual pages"
for page in quorvex quorvex-export; do
  warnings="$(groff -man -Tutf8 -ww -z "man/$page.1" 2>&1)"
  [ -z "$warnings" ] || fail "groff warns about man/$page.1: $warnings"
  MANWIDTH=80 man -l "man/$page.1" > "$scratch/$page.txt" 2> "$scratch/man.err"
  if [ -s "$scratch/man.err" ]; then fail "man -l: $(cat "$scratch/man.err")"; fi
  grep -q 'EXIT STATUS' "$scratch/$page.txt" || fail "man/$page.1 renders empty"
done

echo "-- cmake --install"
cmake --install "$build" --prefix "$scratch/prefix" > /dev/null
(cd "$scratch/prefix" && find . -type f -o -type l | sort) > "$scratch/installed"
printf '%s\n' ./bin/quorvex ./share/man/man1/quorvex.1 \
  ./bin/quorvex-export ./share/man/man1/quorvex-export.1 | sort |
  diff -u - "$scratch/installed" || fail "cmake --install installs other files"

echo "-- cpack -G DEB"
rm -f "$build"/quorvex_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
debs=("$build"/quorvex_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb in $build"
deb="${debs[0]}"
dpkg-deb -I "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ "$(field Package)" = quorvex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), project $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture: $(field Architecture)"
field Maintainer | grep -Eq '^[^<]+ <[^>]+@[^>]+>$' ||
  fail "Maintainer: $(field Maintainer)"
field Depends | grep -q 'libc6' || fail "Depends: $(field Depends)"
[ -n "$(field Description)" ] || fail "no Description"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort > "$scratch/packed"
printf '%s\n' ./usr/bin/quorvex ./usr/share/man/man1/quorvex.1.gz \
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
