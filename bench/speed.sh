#!/usr/bin/env bash
# Speed and memory of quorvex on the largest databases of every kind (32767
# records: Memo, Datebook, Address, a plain and a compressed Doc), a typical
# compressed book of 100 records and a typical Memo database, side by side
# with cat copying the very output quorvex writes. Every run writes to a
# regular file; the Doc books are also read through a pipe into wc -c.
# Prints the median wall times of RUNS rounds (quorvex and cat taking turns),
# their ratios, peak memory and the write calls of each case, then the peers
# that are installed (txt2pdbdoc -d, the Palm Perl modules), then every
# format of quorvex-export on every kind (32767 records each, and the same
# with every field filled) beside cat of its output and beside quorvex on
# the same database, and the decoder alone on four
# corpora (English prose, accented Latin prose, code page 932 text, every
# byte value) beside the old code-at-a-time loop, in this build (SSE2 on
# x86-64) and in one without vector instructions (BUILD_DIR-plain,
# -DQUORVEX_SIMD=OFF), as a table of the medians.
#
#   bash bench/speed.sh            (RUNS=11 BUILD_DIR=build-bench JOBS=nproc)
#
# BASELINE=PATH names another quorvex binary, an earlier build, to set
# beside this one on the Doc books through a pipe; EXPORT_BASELINE=PATH an
# earlier quorvex-export, to set beside this one (its output must be the
# same). EXPORTS_ONLY=1 runs only the table of quorvex-export.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${RUNS:-11}
build=${BUILD_DIR:-build-bench}
jobs=${JOBS:-$(nproc)}

bash .ci/apt-install.sh cmake g++ libbenchmark-dev libgtest-dev time strace

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" \
  --target quorvex quorvex-export make_bench_databases doc_decompress_bench \
  >/dev/null
quorvex="$(pwd)/$build/quorvex"
export_program="$(pwd)/$build/quorvex-export"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/bench/make_bench_databases" "$data"
cd "$data"

# name, then quorvex's arguments
cases=(
  "book|book.pdb"
  "compressed|compressed.pdb"
  "plain|plain.pdb"
  "memo|memo.pdb"
  "memo-typical|memo-typical.pdb"
  "datebook|datebook.pdb"
  "address|address.pdb"
  "recinf|-recinf memo.pdb"
)
declare -A target=(
  [book]=1.15 [compressed]=2.5 [plain]=1.3 [memo]=2 [datebook]=2
  [address]=2 [recinf]=2
)

# The output of each case, which cat copies; the Doc texts must be the
# books' own.
for c in "${cases[@]}"; do
  "$quorvex" ${c#*|} >"out.${c%%|*}"
done
for book in book compressed plain; do
  text=text.txt
  [ "$book" = book ] && text=book.txt
  tail -n +2 "out.$book" | cmp -s - "$text" ||
    { echo "quorvex: wrong text for $book" >&2; exit 1; }
done

seconds() {  # wall time of one run of the command line in $1
  local start end
  start=$EPOCHREALTIME
  eval "$1"
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.5f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# pair NAME A B: the median times of command lines A and B over RUNS turns,
# after one run of each to warm the cache, as "A B A/B".
pair() {
  local a=() b=() k
  eval "$2"; eval "$3"
  for ((k = 0; k < runs; k++)); do
    a+=("$(seconds "$2")")
    b+=("$(seconds "$3")")
  done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | median)
  mb=$(printf '%s\n' "${b[@]}" | median)
  echo "$ma $mb $(ratio "$ma" "$mb")"
}

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
writes() {  # write calls of one run, standard output to a regular file
  strace -c -e trace=write -o strace.out "$@" >sink 2>/dev/null
  awk '$NF == "write" { print $4 }' strace.out
}

if [ -z "${EXPORTS_ONLY:-}" ]; then
  echo "quorvex against cat of its own output, to a regular file; median of $runs runs"
  printf '  %-14s %10s %10s %7s %7s  %s\n' case quorvex cat ratio wanted "peak KB quorvex/cat, writes"
  for c in "${cases[@]}"; do
    name=${c%%|*}
    args=${c#*|}
    read -r q k r <<<"$(pair "$name" "\"$quorvex\" $args >sink" "cat out.$name >sink")"
    qm=$(peak_kb "$quorvex" $args)
    km=$(peak_kb cat "out.$name")
    printf '  %-14s %9.4fs %9.4fs %7s %7s  %s/%s = %s, %s writes\n' "$name" "$q" "$k" \
      "$r" "<= ${target[$name]:-any}" "$qm" "$km" "$(ratio "$qm" "$km")" \
      "$(writes "$quorvex" $args)"
  done

  echo "Doc books through a pipe into wc -c; median of $runs runs"
  for name in book compressed plain; do
    read -r q k r <<<"$(pair "$name" "\"$quorvex\" $name.pdb | wc -c >/dev/null" \
      "cat out.$name | wc -c >/dev/null")"
    printf '  %-14s %9.4fs %9.4fs %7s\n' "$name" "$q" "$k" "$r"
    if [ -n "${BASELINE:-}" ]; then
      read -r q b r <<<"$(pair "$name" "\"$quorvex\" $name.pdb | wc -c >/dev/null" \
        "\"$BASELINE\" $name.pdb | wc -c >/dev/null")"
      printf '  %-14s %9.4fs, baseline %9.4fs: %s\n' "" "$q" "$b" "$r"
    fi
  done

  echo "peers, where installed; median of $runs runs, to a regular file"
  if command -v txt2pdbdoc >/dev/null; then
    for name in compressed plain; do
      read -r p q r <<<"$(pair "$name" "txt2pdbdoc -d $name.pdb >sink" "\"$quorvex\" $name.pdb >sink")"
      printf '  %-30s %9.4fs, quorvex %9.4fs: %s times as long\n' "txt2pdbdoc -d $name.pdb" "$p" "$q" "$r"
    done
  fi
  if perl -MPalm::PDB -MPalm::Memo -MPalm::Datebook -MPalm::Address -e 1 2>/dev/null; then
    # Each loads the whole database with the Palm modules and prints one
    # text per record.
    perl_memo='perl -MPalm::PDB -MPalm::Memo -e '\''$p = Palm::PDB->new; $p->Load($ARGV[0]); print $_->{data}, "\n" for @{$p->{records}}'\'' memo.pdb'
    perl_datebook='perl -MPalm::PDB -MPalm::Datebook -e '\''$p = Palm::PDB->new; $p->Load($ARGV[0]); print $_->{description} // "", "\n" for @{$p->{records}}'\'' datebook.pdb'
    perl_address='perl -MPalm::PDB -MPalm::Address -e '\''$p = Palm::PDB->new; $p->Load($ARGV[0]); print $_->{fields}{name} // "", "\n" for @{$p->{records}}'\'' address.pdb'
    for name in memo datebook address; do
      var=perl_$name
      read -r p q r <<<"$(pair "$name" "${!var} >sink" "\"$quorvex\" $name.pdb >sink")"
      printf '  %-30s %9.4fs, quorvex %9.4fs: %s times as long\n' "Palm::$name, $name.pdb" "$p" "$q" "$r"
    done
  fi
fi

# export_times A C Q: the median times of the command lines A (the export),
# C (cat of its output) and Q (quorvex on the same database, or empty)
# over RUNS turns, taking turns, after one run of each, as "A C Q".
export_times() {
  local a=() c=() q=() k
  eval "$1"; eval "$2"; [ -z "$3" ] || eval "$3"
  for ((k = 0; k < runs; k++)); do
    a+=("$(seconds "$1")")
    c+=("$(seconds "$2")")
    [ -z "$3" ] || q+=("$(seconds "$3")")
  done
  local qm=-
  [ -z "$3" ] || qm=$(printf '%s\n' "${q[@]}" | median)
  echo "$(printf '%s\n' "${a[@]}" | median) $(printf '%s\n' "${c[@]}" | median) $qm"
}

echo "quorvex-export against cat of its own output and against quorvex on the"
echo "same database (its CSV; the text of a Memo or Doc), to a regular file;"
echo "median of $runs runs; wanted: <= 2 against cat, <= 3 against quorvex"
printf '  %-26s %10s %8s %10s %7s %10s %7s  %s\n' case export MB cat ratio quorvex ratio \
  "peak KB${EXPORT_BASELINE:+, baseline: time, ratio to cat}"
# name, quorvex-export's options, the database, whether quorvex converts it
exports=(
  "address vcf|-f vcf|address|yes"
  "address json|-f json|address|yes"
  "address-full vcf|-f vcf|address-full|yes"
  "address-full json|-f json|address-full|yes"
  "contacts vcf|-f vcf|contacts|"
  "contacts json|-f json|contacts|"
  "contacts-full vcf|-f vcf|contacts-full|"
  "contacts-full json|-f json|contacts-full|"
  "datebook ics|-f ics|datebook|yes"
  "datebook json|-f json|datebook|yes"
  "datebook ics zone|-f ics --timezone Europe/Berlin|datebook|yes"
  "datebook-full ics|-f ics|datebook-full|yes"
  "datebook-full json|-f json|datebook-full|yes"
  "datebook-full ics zone|-f ics --timezone Europe/Berlin|datebook-full|yes"
  "calendar-full ics|-f ics|calendar-full|"
  "calendar-full json|-f json|calendar-full|"
  "todo ics|-f ics|todo|"
  "todo json|-f json|todo|"
  "todo-full ics|-f ics|todo-full|"
  "todo-full json|-f json|todo-full|"
  "memo text|-f text|memo|yes"
  "memo json|-f json|memo|yes"
  "plain doc text|-f text|plain|yes"
  "plain doc json|-f json|plain|yes"
  "compressed doc text|-f text|compressed|yes"
  "compressed doc json|-f json|compressed|yes"
)
for c in "${exports[@]}"; do
  IFS='|' read -r name options db converts <<<"$c"
  "$export_program" $options $db.pdb >export.out
  quorvex_line=
  [ -z "$converts" ] || quorvex_line="\"$quorvex\" $db.pdb >sink"
  read -r e k q <<<"$(export_times "\"$export_program\" $options $db.pdb >sink" \
    "cat export.out >sink" "$quorvex_line")"
  qr=-
  [ "$q" = - ] || qr=$(ratio "$e" "$q")
  baseline=
  if [ -n "${EXPORT_BASELINE:-}" ]; then
    "$EXPORT_BASELINE" $options $db.pdb | cmp -s - export.out ||
      { echo "quorvex-export: output differs from the baseline's for $name" >&2; exit 1; }
    read -r b bk _ <<<"$(export_times "\"$EXPORT_BASELINE\" $options $db.pdb >sink" \
      "cat export.out >sink" "")"
    baseline=", $(printf '%.4fs' "$b") $(ratio "$b" "$bk")"
  fi
  [ "$q" = - ] || q=$(printf '%.4fs' "$q")
  printf '  %-26s %9.4fs %8.1f %9.4fs %7s %10s %7s  %s%s\n' "$name" "$e" \
    "$(awk -v n="$(wc -c <export.out)" 'BEGIN { print n / 1e6 }')" "$k" \
    "$(ratio "$e" "$k")" "$q" "$qr" "$(peak_kb "$export_program" $options $db.pdb)" \
    "$baseline"
done

[ -z "${EXPORTS_ONLY:-}" ] || exit 0
cd - >/dev/null
RUNS=$runs BUILD_DIR=$build JOBS=$jobs bash bench/decoder_speed.sh
