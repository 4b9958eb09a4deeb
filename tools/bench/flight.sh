#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The deal and the card flight on the real main window under Xvfb: what a deal costs with and
# without its pass over pending events per board card, and per flight at each speed the
# frames shown against n + 1, the time to compose and show one frame, and the duration
# against (n + 1) x 20 ms.
#
#   bash tools/bench/flight.sh         DEALS=20 REPEATS=10 by default; AFTER_DIALOGS=1 opens
#                                      every dialog once first (memory and native controls too)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

bench_init
[[ -n "${BENCH_BUILT:-}" ]] || bench_build
bench_xvfb
echo "Deal and flight under Xvfb; load average before: $(bench_loadavg)"
echo
"$bench_tools/morvane-bench-flight" --deals "${DEALS:-20}" --repeats "${REPEATS:-10}" ${AFTER_DIALOGS:+--after-dialogs}
echo "load average after: $(bench_loadavg)"
