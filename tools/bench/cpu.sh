#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU time of whole games under Xvfb: the real main window plays GAMES games of fixed deals
# at Medium speed by itself (morvane-bench-flight --game), then the blit floor
# (morvane-bench-blit) moves a bare card picture along the same flight paths with the same
# frame timer; the two alternate for ROUNDS rounds. Also every flight of the game against its
# n + 1 frames and (n + 1) x 20 ms.
#
#   bash tools/bench/cpu.sh            ROUNDS=3 GAMES=3 by default
set -euo pipefail
source "$(dirname "$0")/lib.sh"

rounds=${ROUNDS:-3}
games=${GAMES:-3}
bench_init
[[ -n "${BENCH_BUILT:-}" ]] || bench_build
bench_xvfb

echo "CPU of $games whole games (Medium speed) against the blit floor, $rounds rounds; load average before: $(bench_loadavg)"
printf '%-6s %-6s %10s %10s %8s %12s %12s\n' round prog "cpu ms" "wall ms" flights "n+1 frames" "within 10 %"
for ((round = 1; round <= rounds; round++)); do
  game=$("$bench_tools/morvane-bench-flight" --game "$games" --record "$bench_tmp/flights" 2>>"$bench_tmp/stderr.log" |
    grep '^game ') || { echo "round $round: the game did not play"; continue; }
  blit=$("$bench_tools/morvane-bench-blit" "$bench_tmp/flights" 2>>"$bench_tmp/stderr.log" | grep '^blit ') ||
    { echo "round $round: the blit floor did not run"; continue; }
  for line in "$game" "$blit"; do
    awk -v round="$round" -v out="$bench_tmp/cpu" '{
      for (i = 2; i <= NF; i++) { split($i, p, "="); v[p[1]] = p[2] }
      printf "%-6s %-6s %10.1f %10.1f %8d %12s %12s\n", round, $1, v["cpu_ms"], v["wall_ms"], v["flights"],
             v["exact"] "/" v["flights"], v["within10"] "/" v["flights"]
      print $1, v["cpu_ms"], v["flights"], v["exact"], v["within10"] >> out
    }' <<<"$line"
  done
done
echo "load average after: $(bench_loadavg)"
[[ -s "$bench_tmp/cpu" ]] || exit 1

echo
read -r game_ms _ < <(awk '$1 == "game" { print $2 }' "$bench_tmp/cpu" | bench_stats)
read -r blit_ms _ < <(awk '$1 == "blit" { print $2 }' "$bench_tmp/cpu" | bench_stats)
awk -v g="$game_ms" -v b="$blit_ms" 'BEGIN {
  r = b > 0 ? g / b : 0
  printf "CPU of the games / CPU of the blit floor (medians %.1f / %.1f ms): %.2f  (target <= 1.5: %s)\n", g, b, r,
         (b > 0 && r <= 1.5) ? "met" : "MISSED" }'
awk '$1 == "game" { f += $3; e += $4; w += $5 } END {
  printf "flights of the games with n + 1 frames: %d of %d  (target all: %s)\n", e, f, e == f ? "met" : "MISSED"
  printf "flights within 10 %% of (n + 1) x 20 ms: %d of %d  (target all: %s)\n", w, f, w == f ? "met" : "MISSED" }' "$bench_tmp/cpu"
