#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Memory after the first deal: resident (VmRSS) and peak resident (VmHWM) set of the process
# from /proc/PID/status, read once drawing has settled, under Xvfb. Morvane next to the floor
# (a bare Qt window of the same size) and, when installed, Debian's Golf patience. The median
# of RUNS runs each.
#
#   bash tools/bench/memory.sh         RUNS=5 by default
set -euo pipefail
source "$(dirname "$0")/lib.sh"

runs=${RUNS:-5}
bench_init
[[ -n "${BENCH_BUILT:-}" ]] || bench_build
bench_xvfb
bench_programs memory
probe="grep -E '^Vm(RSS|HWM):' /proc/\$SETTLE_PID/status; awk -f '$bench_root/tools/bench/smaps.awk' /proc/\$SETTLE_PID/smaps"

echo "Memory after the first deal, under Xvfb, median of $runs runs; load average before: $(bench_loadavg)"
for ((round = 0; round < runs; round++)); do
  for i in "${!names[@]}"; do
    rm -f "${game%/*}/morvane.ini"
    # shellcheck disable=SC2086 # the command lines are split on purpose
    out=$("$bench_tools/morvane-bench-settle" -c "$probe" -- ${commands[i]} 2>>"$bench_tmp/stderr.log") || continue
    awk '/^VmRSS:/ { print $2 }' <<<"$out" >>"$bench_tmp/${names[i]}.rss"
    awk '/^VmHWM:/ { print $2 }' <<<"$out" >>"$bench_tmp/${names[i]}.hwm"
    awk -v dir="$bench_tmp" -v name="${names[i]}" '$1 == "part" { print $3 >>(dir "/" name ".part." $2) }' <<<"$out"
  done
done
echo "load average after: $(bench_loadavg)"

declare -A med
printf '\n%-10s %22s %22s\n' program "VmRSS KiB (min..max)" "VmHWM KiB (min..max)"
for name in "${names[@]}"; do
  [[ -s "$bench_tmp/$name.rss" ]] || { printf '%-10s no successful run\n' "$name"; continue; }
  read -r r rlo rhi _ _ < <(bench_stats <"$bench_tmp/$name.rss")
  read -r h hlo hhi _ _ < <(bench_stats <"$bench_tmp/$name.hwm")
  med[$name.rss]=$r
  med[$name.hwm]=$h
  printf '%-10s %22s %22s\n' "$name" "${r%.*} (${rlo%.*}..${rhi%.*})" "${h%.*} (${hlo%.*}..${hhi%.*})"
done

echo
for key in rss hwm; do
  [[ -n "${med[morvane.$key]:-}" && -n "${med[floor.$key]:-}" ]] || continue
  awk -v a="${med[morvane.$key]}" -v b="${med[floor.$key]}" -v k="$key" 'BEGIN {
    r = a / b
    printf "morvane / floor %s: %.2f  (+%.1f MiB; target <= 1.3: %s)\n", (k == "rss" ? "VmRSS" : "VmHWM"), r,
           (a - b) / 1024, (r <= 1.3 ? "met" : "MISSED") }'
done
if [[ -n "${med[floor+text.rss]:-}" ]]; then
  awk -v a="${med[morvane.rss]}" -v b="${med[floor+text.rss]}" \
    'BEGIN { printf "morvane / floor+text VmRSS: %.2f  (+%.1f MiB)\n", a / b, (a - b) / 1024 }'
fi
if [[ -n "${med[golf.rss]:-}" ]]; then
  awk -v a="${med[golf.rss]}" -v b="${med[floor.rss]}" 'BEGIN { printf "golf / floor VmRSS: %.2f\n", a / b }'
fi

echo
echo "Where the resident memory lies (KiB, median; from /proc/PID/smaps):"
parts=(qt-libs other-libs heap anon fonts program x-shm other)
printf '  %-10s' part
for name in "${names[@]}"; do printf ' %10s' "$name"; done
echo
for part in "${parts[@]}"; do
  printf '  %-10s' "$part"
  for name in "${names[@]}"; do
    f=$bench_tmp/$name.part.$part
    if [[ -s "$f" ]]; then read -r m _ < <(bench_stats <"$f"); printf ' %10s' "${m%.*}"; else printf ' %10s' 0; fi
  done
  echo
done
