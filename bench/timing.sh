# Timing helpers of the bench scripts, sourced by them. Each script sets
# `names` (an array) and a function `command_of NAME` that prints the
# command of that contestant; measure_medians RUNS then fills median_of.

seconds() {  # wall time of one run of the command in $1, output to /dev/null
  local start end
  start=$EPOCHREALTIME
  $1 >/dev/null
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
peak_kb() { /usr/bin/time -f %M $1 2>&1 >/dev/null | tail -1; }

# The median wall time of each contestant over RUNS rounds, after one run
# of each to warm the cache.
measure_medians() {
  local runs=$1 name round
  declare -gA median_of
  local -A times
  for name in "${names[@]}"; do $(command_of "$name") >/dev/null; done
  for ((round = 0; round < runs; round++)); do
    for name in "${names[@]}"; do
      times[$name]+="$(seconds "$(command_of "$name")") "
    done
  done
  for name in "${names[@]}"; do
    median_of[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
  done
}
