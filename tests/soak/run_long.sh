#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long automated game run under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer: GAMES games (2000 by default) in runs of MORVANE_SOAK_CHUNK games (100), each
# run in a process of its own with a fresh seed, so that leaks are checked at the end of every
# run and a failure names the seed that replays it.
#
#   tests/soak/run_long.sh [GAMES] [BUILD_DIR]
#
# BUILD_DIR (build/test by default, the sanitizer build of tools/test.sh) is configured when
# it does not exist yet. MORVANE_SOAK_MINUTES stops starting new runs after that many minutes.
# The output of every run goes to BUILD_DIR/soak-long/; the last line sums up games and moves.
set -euo pipefail

games=${1:-2000}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-$root/build/test}
chunk=${MORVANE_SOAK_CHUNK:-100}
minutes=${MORVANE_SOAK_MINUTES:-0}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_TESTS=ON -DMORVANE_WERROR=ON >/dev/null
fi
grep -q '^MORVANE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" || { echo "$build is not a sanitizer build" >&2; exit 2; }
cmake --build "$build" --target tests_soak >/dev/null

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1

logs=$build/soak-long
mkdir -p "$logs"
start=$(date +%s)
played=0 moves=0 finished=0 runs=0 failed=0
while [ "$played" -lt "$games" ]; do
  if [ "$minutes" -gt 0 ] && [ $(( $(date +%s) - start )) -ge $(( minutes * 60 )) ]; then
    echo "soak: time is up after $minutes minutes"
    break
  fi
  n=$(( games - played < chunk ? games - played : chunk ))
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  log=$logs/run-$runs-seed-$seed.log
  runs=$(( runs + 1 ))
  if MORVANE_SOAK_GAMES=$n MORVANE_SOAK_SEED=$seed "$build/tests/tests_soak" >"$log" 2>&1; then
    status=passed
  else
    status=FAILED
    failed=$(( failed + 1 ))
  fi
  summary=$(grep -E '^soak: seed [0-9]+: ' "$log" | tail -n 1 || true)
  g=$(sed -nE 's/.*: ([0-9]+) games dealt.*/\1/p' <<<"$summary")
  m=$(sed -nE 's/.* ([0-9]+) moves,.*/\1/p' <<<"$summary")
  f=$(sed -nE 's/.* ([0-9]+) played to the end,.*/\1/p' <<<"$summary")
  played=$(( played + ${g:-0} )) moves=$(( moves + ${m:-0} )) finished=$(( finished + ${f:-0} ))
  echo "soak: run $runs, seed $seed: $status, ${g:-0} games, ${m:-0} moves ($played games so far)"
  if [ "$status" = FAILED ]; then
    echo "  replay: MORVANE_SOAK_SEED=$seed MORVANE_SOAK_GAMES=$n MORVANE_SOAK_TRACE=1 $build/tests/tests_soak; log: $log"
    # A run that stops early adds too few games; keep going with the next seed.
    [ "${g:-0}" -gt 0 ] || played=$(( played + 1 ))
  fi
done
echo "soak: $played games ($finished played to the end), $moves moves in $runs runs, $failed failed, $(( $(date +%s) - start )) s"
[ "$failed" -eq 0 ]
