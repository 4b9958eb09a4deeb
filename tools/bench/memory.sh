#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Memory after the first deal: resident (VmRSS) and peak resident (VmHWM) set of the process
# from /proc/PID/status, and its threads, read once drawing has settled, under Xvfb. Morvane,
# Morvane wearing a custom style and the main window after every dialog has been opened once,
# next to the floor (a bare Qt window of the same size), the second floor (with a menu bar and
# a status line) and, when installed, Debian's Golf patience. The median of RUNS runs each.
#
#   bash tools/bench/memory.sh         RUNS=5 by default
set -euo pipefail
source "$(dirname "$0")/lib.sh"

runs=${RUNS:-5}
bench_init
[[ -n "${BENCH_BUILT:-}" ]] || bench_build
bench_xvfb
bench_programs memory
# The timing build of the main window opens the Options dialog, the score table, the About box
# and the new-game question once each after the first deal, and stays open.
names+=(morvane+dialogs)
commands+=("$bench_tools/morvane-bench-flight --startup-only --after-dialogs")
probe="grep -E '^Vm(RSS|HWM):' /proc/\$SETTLE_PID/status; echo threads \$(ls /proc/\$SETTLE_PID/task | wc -l)"
probe+="; awk -f '$bench_root/tools/bench/smaps.awk' /proc/\$SETTLE_PID/smaps"

echo "Memory after the first deal, under Xvfb, median of $runs runs; load average before: $(bench_loadavg)"
for ((round = 0; round < runs; round++)); do
  for i in "${!names[@]}"; do
    bench_fresh_settings
    # Between two dialogs the screen may rest a moment: that row waits longer for quiet.
    quiet=300
    [[ ${names[i]} == morvane+dialogs ]] && quiet=1500
    # shellcheck disable=SC2086 # the command lines are split on purpose
    out=$("$bench_tools/morvane-bench-settle" -q $quiet -c "$probe" -- ${commands[i]} 2>>"$bench_tmp/stderr.log") || continue
    awk '$1 == "threads" { print $2 }' <<<"$out" >>"$bench_tmp/${names[i]}.threads"
    awk '/^VmRSS:/ { print $2 }' <<<"$out" >>"$bench_tmp/${names[i]}.rss"
    awk '/^VmHWM:/ { print $2 }' <<<"$out" >>"$bench_tmp/${names[i]}.hwm"
    awk -v dir="$bench_tmp" -v name="${names[i]}" '$1 == "part" { print $3 >>(dir "/" name ".part." $2) }' <<<"$out"
  done
done
echo "load average after: $(bench_loadavg)"

declare -A med
printf '\n%-16s %22s %22s %12s\n' program "VmRSS KiB (min..max)" "VmHWM KiB (min..max)" "threads max"
for name in "${names[@]}"; do
  [[ -s "$bench_tmp/$name.rss" ]] || { printf '%-16s no successful run\n' "$name"; continue; }
  read -r r rlo rhi _ _ < <(bench_stats <"$bench_tmp/$name.rss")
  read -r h hlo hhi _ _ < <(bench_stats <"$bench_tmp/$name.hwm")
  threads=$(sort -n "$bench_tmp/$name.threads" | tail -1)
  med[$name.rss]=$r
  med[$name.hwm]=$h
  med[$name.threads]=$threads
  printf '%-16s %22s %22s %12s\n' "$name" "${r%.*} (${rlo%.*}..${rhi%.*})" "${h%.*} (${hlo%.*}..${hhi%.*})" "$threads"
done

# "NAME / BASE: ratio (+MiB)", with the verdict against TARGET when one is given.
compare() {
  [[ -n "${med[$1.rss]:-}" && -n "${med[$2.rss]:-}" ]] || return 0
  awk -v a="${med[$1.rss]}" -v b="${med[$2.rss]}" -v n="$1 / $2" -v t="${3:-}" 'BEGIN {
    r = a / b
    printf "%-36s %.2f  (%+.1f MiB)", "VmRSS " n ":", r, (a - b) / 1024
    if (t != "") printf "  (target <= %s: %s)", t, (r <= t ? "met" : "MISSED")
    printf "\n" }'
}
echo
compare morvane floor+text 1.05
compare morvane+dialogs floor+text 1.05
compare morvane floor
compare morvane+style morvane
compare golf floor
if [[ -n "${med[morvane+style.rss]:-}" && -n "${med[morvane.rss]:-}" ]]; then
  awk -v a="${med[morvane+style.rss]}" -v b="${med[morvane.rss]}" -v s="${STYLE:-night-deck.vsf}" \
    'BEGIN { printf "a custom style (%s) adds %.2f MiB of VmRSS\n", s, (a - b) / 1024 }'
fi
for name in morvane morvane+style morvane+dialogs; do
  [[ -n "${med[$name.threads]:-}" && -n "${med[floor.threads]:-}" ]] || continue
  awk -v a="${med[$name.threads]}" -v b="${med[floor.threads]}" -v n="$name" 'BEGIN {
    printf "threads of %s after the first deal: %d, the floor: %d  (target no more: %s)\n", n, a, b, (a <= b ? "met" : "MISSED") }'
done
echo
echo "Where the resident memory lies (KiB, median; from /proc/PID/smaps):"
parts=(qt-libs other-libs heap anon fonts program x-shm other)
printf '  %-10s' part
for name in "${names[@]}"; do printf ' %15s' "$name"; done
echo
for part in "${parts[@]}"; do
  printf '  %-10s' "$part"
  for name in "${names[@]}"; do
    f=$bench_tmp/$name.part.$part
    if [[ -s "$f" ]]; then read -r m _ < <(bench_stats <"$f"); printf ' %15s' "${m%.*}"; else printf ' %15s' 0; fi
  done
  echo
done
