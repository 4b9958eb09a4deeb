#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The solver's speed over a fixed range of deals: the verdict and the best result, on one
# thread and on every processor, with positions per second, deal times and peak memory.
# Needs neither X nor the measuring packages of the other scripts.
#
#   bash tools/bench/solve.sh [--first SEED] [--deals N] [--threads N]   (default 0, 20000, all)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

cmake -S "$bench_root" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMORVANE_TESTS=OFF -DMORVANE_BENCH_SOLVER=ON >/dev/null
cmake --build "$bench_build" --target morvane-bench-solve >/dev/null
echo "load average before: $(bench_loadavg)"
"$bench_tools/morvane-bench-solve" "$@"
echo "load average after: $(bench_loadavg)"
