#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle cost under Xvfb: CPU time and wake-ups per second, per thread, over IDLE_SECONDS with
# the window open after the first deal and the game waiting for a click, with Time attack off
# and on (morvane.ini beside a copy of the game), next to the floor program.
#
#   bash tools/bench/idle.sh           IDLE_SECONDS=30 by default
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

seconds=${IDLE_SECONDS:-30}
bench_init
[[ -n "${BENCH_BUILT:-}" ]] || bench_build
bench_xvfb
game=$(bench_runnable idle)

names=("floor" "Time attack off" "Time attack on")
summary=()
echo "Idle cost under Xvfb, $seconds s each after drawing settled; load average before: $(bench_loadavg)"
for i in "${!names[@]}"; do
  case $i in
  0) command=("$bench_tools/morvane-bench-floor" 573 406) ;;
  *)
    printf '[Options]\nTimeAttack=%d\n' $((i - 1)) >"${game%/*}/morvane.ini"
    command=("$game")
    ;;
  esac
  echo
  echo "${names[i]}:"
  out=$("$bench_tools/morvane-bench-settle" -c "bash '$here/idlewatch.sh' $seconds" -- "${command[@]}" \
    2>>"$bench_tmp/stderr.log") || { echo "  the program did not settle"; continue; }
  grep -v -e '^mapped_ms=' -e '^total ' <<<"$out"
  total=$(grep '^total ' <<<"$out")
  summary+=("${names[i]}|$total")
done
echo
echo "load average after: $(bench_loadavg)"

echo
printf '%-16s %11s %11s %12s %13s  %s\n' case "cpu ms/min" "wake-ups/s" "switches/s" "main thread/s" "target (wake-ups of the process)"
for row in "${summary[@]}"; do
  name=${row%%|*}
  total=${row#*|}
  awk -v name="$name" -v line="$total" 'BEGIN {
    n = split(line, kv, " ")
    for (i = 2; i <= n; i++) { split(kv[i], p, "="); v[p[1]] = p[2] }
    s = v["seconds"]
    w = v["wakeups"] >= 0 ? v["wakeups"] / s : v["switches"] / s
    n = v["wakeups"] >= 0 ? v["wakeups"] : v["switches"]
    if (name == "Time attack off") target = sprintf("none (%d in %d s): %s", n, s, n == 0 ? "met" : "MISSED")
    else if (name == "Time attack on") target = sprintf("one a second (0.9..1.1/s): %s", (w >= 0.9 && w <= 1.1) ? "met" : "MISSED")
    else target = "-"
    printf "%-16s %11.2f %11.2f %12.2f %13.2f  %s\n", name, v["cpu_ms"] * 60 / s, w, v["switches"] / s,
           v["main_switches"] / s, target
  }'
done
echo "cpu: the threads' time on the CPU (schedstat); wake-ups: bursts of activity of the whole process at"
echo "least 10 ms apart; switches: every time one of its threads left the CPU (perf sched:sched_switch)"
