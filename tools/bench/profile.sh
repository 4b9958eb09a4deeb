#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the time goes, by perf's sampling profiler with call stacks, under Xvfb: prints the
# share of the samples spent in (and under) the program's own steps and a few of Qt's.
#
#   bash tools/bench/profile.sh [startup|flight]     startup by default
#
#   startup: the start-up up to the first deal, drawing settled (the timing build of the
#            main window, started the way the program starts);
#   flight:  the deals and flights of flight.sh.
# The full report stays in the printed perf.data's folder for `perf report -i`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

what=${1:-startup}
# Made before bench_init points TMPDIR into the scratch folder, which goes at the end.
out=$(mktemp -d "${TMPDIR:-/tmp}/morvane-profile.XXXXXX")
bench_init
[[ -n "${BENCH_BUILT:-}" ]] || bench_build
bench_xvfb
# shellcheck disable=SC2054 # "dwarf,32768" is one argument
record=(perf record -q -F 5000 --call-graph dwarf,32768 -o "$out/perf.data" --)
case $what in
startup)
  "$bench_tools/morvane-bench-settle" -a -q 500 -t 60000 -- "${record[@]}" "$bench_tools/morvane-bench-flight" \
    --startup-only >/dev/null 2>&1
  ;;
flight)
  "${record[@]}" "$bench_tools/morvane-bench-flight" --deals 20 --repeats 3 >/dev/null 2>&1
  ;;
*)
  echo "usage: profile.sh [startup|flight]" >&2
  exit 1
  ;;
esac

echo "Share of all samples (children included), load average: $(bench_loadavg)"
perf report -i "$out/perf.data" --children -g none --sort sym --percent-limit 0.5 2>/dev/null |
  grep -E 'TMainForm::|TCard::|TGame::|TCardFlight::|RasterOp::|Resource::|RegisterDesignFonts|TOptionsDialog::|QApplicationPrivate::init|_dl_start$|QCursor::pos|QWidget::grab|QWidgetRepaintManager::paintAndFlush|QIcon::addFile|QImageReader::read|QWidgetPrivate::setVisible|sendSyntheticEnterLeave|QWidget::repaint' |
  awk '{ share = $1; $1 = $2 = $3 = ""; sub(/^ +/, ""); printf "  %7s  %s\n", share, $0 }'
echo "perf data: $out/perf.data"
