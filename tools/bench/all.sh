#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every measurement of tools/bench/ in one go: start-up, memory, idle cost, the CPU of whole
# games, deal and flight.
# Take the figures on a quiet machine: the load average printed before and after each part
# tells whether anything else was running.
#
#   bash tools/bench/all.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

bench_machine
bench_build
export BENCH_BUILT=1
for part in startup memory idle cpu flight; do
  echo
  echo "=== $part ==="
  bash "$here/$part.sh"
done
echo
echo "load average at the end: $(bench_loadavg)"
