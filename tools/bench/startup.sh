#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time under Xvfb (no window manager): from starting the process to its main window
# being mapped, and to the first deal being on the screen with drawing settled (the last
# damage before QUIET_MS of quiet). Morvane, and Morvane wearing a custom style, run next to
# the floor (a bare Qt window of the same size, shown at once), the second floor (the same
# window with a menu bar and a status line) and, when installed, Debian's Golf patience as a
# peer; the rounds interleave the programs, after one warm-up round that is not counted.
#
#   bash tools/bench/startup.sh        RUNS=10 QUIET_MS=300 by default
set -euo pipefail
source "$(dirname "$0")/lib.sh"

runs=${RUNS:-10}
quiet=${QUIET_MS:-300}
bench_init
[[ -n "${BENCH_BUILT:-}" ]] || bench_build
bench_xvfb
bench_programs startup
count=${#names[@]}

echo "Start-up under Xvfb, $runs rounds (+1 warm-up), quiet period $quiet ms; load average before: $(bench_loadavg)"
failures=0
for ((round = 0; round <= runs; round++)); do
  for ((k = 0; k < count; k++)); do
    # Each round starts with another program, so none always runs first.
    i=$(((round + k) % count))
    bench_fresh_settings
    # shellcheck disable=SC2086 # the command lines are split on purpose
    if ! line=$("$bench_tools/morvane-bench-settle" -q "$quiet" -t 30000 -- ${commands[i]} 2>>"$bench_tmp/stderr.log"); then
      failures=$((failures + 1))
      continue
    fi
    ((round == 0)) && continue
    mapped=$(sed -n 's/.*mapped_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    settled=$(sed -n 's/.*settled_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    echo "$round $mapped" >>"$bench_tmp/${names[i]}.mapped"
    echo "$round $settled" >>"$bench_tmp/${names[i]}.settled"
  done
done
# Where morvane's time goes: the same start-up in the timing build of the main window, plain
# and wearing the custom style, alternately.
for ((round = 0; round <= runs; round++)); do
  for look in plain style; do
    extra=()
    [[ $look == style ]] && extra=(--style-file "${STYLE:-night-deck.vsf}")
    out=$("$bench_tools/morvane-bench-settle" -q "$quiet" -t 30000 -- "$bench_tools/morvane-bench-flight" --startup-only \
      "${extra[@]}" 2>>"$bench_tmp/stderr.log") || { failures=$((failures + 1)); continue; }
    ((round == 0)) && continue
    # "  <step>  <duration>  at <end>": the step's name is everything before the last three fields.
    awk 'NF > 3 && $(NF - 1) == "at" { d = $(NF - 2); $(NF - 2) = $(NF - 1) = $NF = ""; sub(/^ +/, ""); sub(/ +$/, ""); print $0 "\t" d }' \
      <<<"$out" >>"$bench_tmp/steps.$look"
  done
done
echo "load average after: $(bench_loadavg)"
((failures == 0)) || { echo "$failures runs failed:"; sort -u "$bench_tmp/stderr.log" | grep -v XDG_RUNTIME_DIR | head -5; }

declare -A med
printf '\n%-14s %-34s %-34s\n' program "mapped ms: median (min..max) IQR" "settled ms: median (min..max) IQR"
for name in "${names[@]}"; do
  [[ -s "$bench_tmp/$name.mapped" ]] || { printf '%-14s no successful run\n' "$name"; continue; }
  read -r m1 lo1 hi1 q11 q31 < <(cut -d' ' -f2 "$bench_tmp/$name.mapped" | bench_stats)
  read -r m2 lo2 hi2 q12 q32 < <(cut -d' ' -f2 "$bench_tmp/$name.settled" | bench_stats)
  med[$name.mapped]=$m1
  med[$name.settled]=$m2
  printf '%-14s %-34s %-34s\n' "$name" "$m1 ($lo1..$hi1) $q11..$q31" "$m2 ($lo2..$hi2) $q12..$q32"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r != "nan" && r <= t) ? "met" : "MISSED" }'; }
# The per-round difference of two programs' times, paired by round: "median min max".
paired() {
  awk 'NR == FNR { a[$1] = $2; next } $1 in a { print a[$1] - $2 }' "$bench_tmp/$1.$3" "$bench_tmp/$2.$3" |
    bench_stats | cut -d' ' -f1-3
}
echo
if [[ -n "${med[morvane.mapped]:-}" && -n "${med[floor+text.mapped]:-}" ]]; then
  r=$(ratio "${med[morvane.mapped]}" "${med[floor+text.mapped]}")
  echo "morvane mapped / floor+text mapped:   $r  (target <= 1.05: $(verdict "$r" 1.05))"
  echo "morvane settled / floor+text settled: $(ratio "${med[morvane.settled]}" "${med[floor+text.settled]}")"
fi
if [[ -n "${med[morvane.mapped]:-}" && -n "${med[floor.mapped]:-}" ]]; then
  echo "morvane mapped / floor mapped:        $(ratio "${med[morvane.mapped]}" "${med[floor.mapped]}")  (the bare floor, for reference)"
fi
if [[ -n "${med[morvane+style.settled]:-}" && -n "${med[morvane.settled]:-}" ]]; then
  read -r dm dmlo dmhi < <(paired morvane+style morvane mapped)
  read -r ds dslo dshi < <(paired morvane+style morvane settled)
  echo "a custom style (${STYLE:-night-deck.vsf}) adds, per round: mapped $dm ms ($dmlo..$dmhi), settled $ds ms ($dslo..$dshi)  (target <= 3 ms: $(verdict "$ds" 3))"
fi
if [[ -n "${med[golf.settled]:-}" && -n "${med[morvane.settled]:-}" ]]; then
  r=$(ratio "${med[morvane.settled]}" "${med[golf.settled]}")
  echo "morvane settled / golf settled:       $r  (target <= 0.3: $(verdict "$r" 0.3))"
  echo "golf mapped / floor mapped:           $(ratio "${med[golf.mapped]}" "${med[floor.mapped]}")"
else
  echo "no peer: Debian's aisleriot (sol) is not installed"
fi

if [[ -s "$bench_tmp/steps.plain" ]]; then
  echo
  echo "Where morvane's start-up goes (the same steps as the program, timed inside; ms, median (min..max)),"
  echo "plain and wearing ${STYLE:-night-deck.vsf}:"
  awk -F'\t' '!seen[$1]++ { print $1 }' "$bench_tmp/steps.plain" | while IFS= read -r step; do
    line=$(printf '  %-48s' "$step")
    for look in plain style; do
      [[ -s "$bench_tmp/steps.$look" ]] || continue
      read -r m lo hi _ _ < <(awk -F'\t' -v s="$step" '$1 == s { print $2 }' "$bench_tmp/steps.$look" | bench_stats)
      line+=$(printf ' %7s %-15s' "$m" "($lo..$hi)")
    done
    echo "$line"
  done
  if [[ -s "$bench_tmp/steps.style" ]]; then
    # The sum of the steps' medians, each look, for comparison with the wall-clock difference
    # above (which the target is judged on): the timing build leaves out the program's font.
    for look in plain style; do
      awk -F'\t' '!seen[$1]++ { print $1 }' "$bench_tmp/steps.$look" | while IFS= read -r step; do
        awk -F'\t' -v s="$step" '$1 == s { print $2 }' "$bench_tmp/steps.$look" | bench_stats | cut -d' ' -f1
      done | awk '{ t += $1 } END { print t }' >"$bench_tmp/total.$look"
    done
    awk -v p="$(cat "$bench_tmp/total.plain")" -v s="$(cat "$bench_tmp/total.style")" 'BEGIN {
      printf "  the style adds, by the timing build (sums of the steps'"'"' medians %.1f and %.1f ms): %.1f ms\n",
             p, s, s - p }'
  fi
fi
