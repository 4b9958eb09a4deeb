#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Watches an idle process (SETTLE_PID, as morvane-bench-settle hands it over) for SECONDS and
# prints, per thread and in total, the CPU time it used and how often it woke up.
#
#   idlewatch.sh SECONDS
#
# Switches: each time a thread goes to sleep (or is preempted) perf's sched:sched_switch
# tracepoint fires once, so a thread that wakes up and sleeps again counts one. perf stat
# counts them per thread; /proc/PID/task/*/status's voluntary + nonvoluntary context
# switches are shown beside them, and used alone when perf cannot count here.
# Wake-ups of the process: the same switches, recorded with their times, grouped into bursts
# that are separated by at least 10 ms in which no thread of the process left the CPU: one
# burst is one wake-up from idle, however many threads took part in it.
# CPU time: per thread from /proc/PID/task/*/schedstat (nanoseconds on the CPU); for the
# process, utime + stime of /proc/PID/stat (clock ticks; also counts threads that ended).
# The last line, "total ...", is for the calling script.
set -euo pipefail
seconds=${1:?seconds}
pid=${SETTLE_PID:?SETTLE_PID}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# utime + stime in clock ticks from a stat file.
cpu_ticks() {
  local stat rest
  stat=$(cat "$1" 2>/dev/null) || return 1
  rest=${stat##*) } # the fields after the name, which may hold spaces
  read -r -a f <<<"$rest"
  # Counted from 1 over the whole line, utime is field 14 and stime 15; here state is f[0].
  echo $((f[11] + f[12]))
}

# One line per thread: tid cpu-ns switches name
snapshot() {
  local task cpu switches
  for task in /proc/"$pid"/task/*; do
    cpu=$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null) || continue
    switches=$(awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }' "$task/status" 2>/dev/null || echo 0)
    echo "${task##*/} $cpu $switches $(tr ' ' '_' <"$task/comm")"
  done
}

process_before=$(cpu_ticks /proc/"$pid"/stat)
snapshot >"$work/before"
perf_ok=1
if ! perf stat --per-thread -x, -e sched:sched_switch -p "$pid" -o "$work/perf" -- \
  perf record -q -e sched:sched_switch -p "$pid" -o "$work/record" -- sleep "$seconds" \
  >/dev/null 2>"$work/perf.err"; then
  perf_ok=0
  sleep "$seconds"
fi
snapshot >"$work/after"
process_after=$(cpu_ticks /proc/"$pid"/stat)

bursts=-1
if ((perf_ok)); then
  # perf stat's lines: "name-tid,count,unit,event,...", or "<not counted>" for a thread that never ran.
  awk -F, '/sched:sched_switch/ { n = split($1, p, "-"); c = ($2 ~ /^[0-9]+$/) ? $2 : 0; print p[n], c }' \
    "$work/perf" >"$work/switches"
  bursts=$(perf script -i "$work/record" -F time 2>/dev/null | tr -d ' :' | sort -g |
    awk 'NR == 1 || $1 - last >= 0.010 { n++ } { last = $1 } END { print n + 0 }')
else
  : >"$work/switches"
fi

awk -v seconds="$seconds" -v pid="$pid" -v perf_ok="$perf_ok" -v bursts="$bursts" \
  -v process_ms="$(((process_after - process_before) * 1000 / ticks))" '
  FILENAME == ARGV[1] { b_cpu[$1] = $2; b_sw[$1] = $3; name[$1] = $4; next }
  FILENAME == ARGV[2] { a_cpu[$1] = $2; a_sw[$1] = $3; name[$1] = $4; next }
  { sw_perf[$1] = $2 }
  END {
    for (t in b_cpu) seen[t] = 1
    for (t in a_cpu) seen[t] = 1
    printf "  %-18s %7s %9s %9s %8s %13s\n", "thread", "tid", "cpu ms", "switches", "per s", "proc ctx sw"
    for (t in seen) {
      note = ""
      if (!(t in a_cpu)) note = " (ended)"
      else if (!(t in b_cpu)) note = " (new)"
      cpu = ((t in a_cpu ? a_cpu[t] : b_cpu[t]) - (t in b_cpu ? b_cpu[t] : 0)) / 1e6
      ctx = (t in a_sw && t in b_sw) ? a_sw[t] - b_sw[t] : 0
      w = perf_ok ? sw_perf[t] + 0 : ctx
      total_cpu += cpu; total_w += w; total_ctx += ctx
      if (t == pid) main_w = w
      printf "  %-18s %7s %9.2f %9d %8.2f %13d%s\n", name[t], t, cpu, w, w / seconds, ctx, note | "sort -k2n"
    }
    close("sort -k2n")
    printf "  %-18s %7s %9.2f %9d %8.2f %13d\n", "all threads", "", total_cpu, total_w, total_w / seconds, total_ctx
    if (bursts >= 0)
      printf "  wake-ups of the process (bursts >= 10 ms apart): %d, %.2f per second\n", bursts, bursts / seconds
    printf "  process cpu, utime + stime of /proc/%s/stat: %d ms\n", pid, process_ms
    printf "total cpu_ms=%.2f process_cpu_ms=%d switches=%d main_switches=%d wakeups=%d seconds=%s source=%s\n",
           total_cpu, process_ms, total_w, main_w, bursts, seconds, perf_ok ? "perf" : "proc"
  }' "$work/before" "$work/after" "$work/switches"
