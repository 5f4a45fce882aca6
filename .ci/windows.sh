#!/usr/bin/env bash
# The Windows build: quorvex.exe and quorvex-export.exe cross-compiled with
# mingw-w64 and linked statically, the tests of the Windows-only code (a
# program of their own, built for Windows) and the test suite of a native
# build run against the .exe files under wine (the end-to-end tests start
# $QUORVEX_BIN and $QUORVEX_EXPORT_BIN through $QUORVEX_LAUNCHER). A machine where wine
# cannot run quorvex.exe fails the stage; QUORVEX_WINE_OPTIONAL=1 lets it
# pass on the cross-build alone, with a message that the run under wine was
# skipped.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh cmake make g++ libgtest-dev mingw-w64 wine wine64

absolute() {
  case "$1" in
    /*) echo "$1" ;;
    *) echo "$(pwd)/$1" ;;
  esac
}
cross="$(absolute "${QUORVEX_MINGW_BUILD:-build-mingw}")"
native="$(absolute "${QUORVEX_WINE_TESTS_BUILD:-build-wine-tests}")"
shards="${QUORVEX_WINE_SHARDS:-$(nproc)}"

fail() {
  echo "windows: $*" >&2
  exit 1
}

echo "-- cross-build"
cmake -S . -B "$cross" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQUORVEX_WERROR=ON
cmake --build "$cross" -j "$(nproc)"
exe="$cross/quorvex.exe"

export_exe="$cross/quorvex-export.exe"

# Statically linked: nothing but DLLs that come with Windows itself.
for program in "$exe" "$export_exe"; do
  x86_64-w64-mingw32-objdump -p "$program" |
    sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' > "$cross/imports.txt"
  while read -r dll; do
    case "$dll" in
      kernel32.dll | msvcrt.dll | shell32.dll) ;;
      *) fail "$(basename "$program") imports $dll" ;;
    esac
  done < "$cross/imports.txt"
done

echo "-- native tests for the run under wine"
cmake -S . -B "$native" -DQUORVEX_WERROR=ON
cmake --build "$native" -j "$(nproc)" --target quorvex_tests

export WINEPREFIX="$native/wine"
export WINEDEBUG=-all
# No Mono or Gecko installer when the prefix is made.
export WINEDLLOVERRIDES="mscoree=;mshtml="
# Arguments and file names pass from Linux to wine as UTF-8.
export LC_ALL=C.UTF-8
unset DISPLAY

# One wine server for all the runs, ended with the script (it fails when
# one is already running, which serves as well).
wineserver -p 2> /dev/null || true
trap 'wineserver -k 2> /dev/null || true' EXIT

probe="$(cd examples && wine "$exe" MemoDB.pdb 2> "$native/wine-probe.err")" || true
if [ -z "$probe" ]; then
  echo "windows: wine cannot run quorvex.exe here:" >&2
  cat "$native/wine-probe.err" >&2
  [ "${QUORVEX_WINE_OPTIONAL:-0}" = 1 ] || fail "the tests did not run under wine"
  echo "windows: SKIPPED: the tests under wine did not run" \
    "(QUORVEX_WINE_OPTIONAL=1); only the cross-build passed" >&2
  exit 0
fi
[ "$probe" = "$(cd examples && "$native/quorvex" MemoDB.pdb)" ] ||
  fail "quorvex.exe under wine prints other text than quorvex"

echo "-- the Windows-only code's own tests"
wine "$cross/tests/windows/windows_test.exe" ||
  fail "the tests of the Windows-only code failed under wine"

# Cases left out under wine, each with its reason. (wine's msvcrt reads a
# POSIX TZ rule well enough for the header tests, and unlike Windows it
# opens paths of more than 259 characters.)
# - The sweep cuts every kind of database at every length: thousands of
#   process starts, which wine makes slow and, under load, now and then
#   fails to start at all. What it shows is the same on every platform and
#   is run natively and under the sanitizers.
# - The time zones of the calendars come from the system's zone database,
#   which Windows has not: quorvex-export.exe refuses --timezone. These
#   groups and cases export with --timezone or with a record's own zone.
skipped=('*Sweep*' 'IcsTimeZone.*' 'CalendarZones.*'
  'IcsDatebook.EmptyDatabaseGivesACalendarWithAComponent'
  'CalendarEvents.Z22RecordsAsIcalendar' 'TasksIcs.CompletionRepeatAndAlarm')
filter="-$(IFS=:; echo "${skipped[*]}")"

export QUORVEX_BIN="$exe"
export QUORVEX_EXPORT_BIN="$export_exe"
export QUORVEX_LAUNCHER=wine
export QUORVEX_STDERR_CRLF=1
export GTEST_TOTAL_SHARDS="$shards"
echo "-- tests against quorvex.exe under wine ($shards shards, skipped: ${skipped[*]:-none})"
pids=()
for ((i = 0; i < shards; i++)); do
  GTEST_SHARD_INDEX=$i "$native/tests/quorvex_tests" --gtest_filter="$filter" \
    --gtest_brief=1 > "$native/wine-shard-$i.log" 2>&1 &
  pids+=($!)
done
failed=()
for ((i = 0; i < shards; i++)); do
  if ! wait "${pids[$i]}"; then
    cat "$native/wine-shard-$i.log"
    mapfile -t -O "${#failed[@]}" failed < <(sed -n \
      's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\)[ ,].*/\1/p' "$native/wine-shard-$i.log" | sort -u)
    [ "${#failed[@]}" -gt 0 ] || fail "a shard under wine ended without a test result"
  fi
done
# Under the load of many shards, wine now and then fails to start a
# program at all, and a test sees no output. A failed test is run once more
# on its own; failing again, it fails the stage.
if [ "${#failed[@]}" -gt 0 ]; then
  echo "windows: running again on their own: ${failed[*]}" >&2
  GTEST_TOTAL_SHARDS=1 GTEST_SHARD_INDEX=0 "$native/tests/quorvex_tests" \
    --gtest_filter="$(IFS=:; echo "${failed[*]}")" --gtest_brief=1 ||
    fail "tests failed under wine"
fi
grep -h 'PASSED' "$native"/wine-shard-*.log | awk '{n += $4} END {print "windows: " n " tests passed under wine"}'
