# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034 # sourced; the scripts use its variables
# Shared by the measuring scripts of tools/bench/; sourced, not run.
#
# BENCH_BUILD  the Release build folder (default: build-bench-rel at the top of the tree)
# RUNS         start-up and memory rounds (default 10 and 5)
# IDLE_SECONDS length of each idle measurement (default 30)
# STYLE        the style file of the custom-style rows (default night-deck.vsf)

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bench_build=${BENCH_BUILD:-$bench_root/build-bench-rel}
bench_tools=$bench_build/tools/bench
bench_tmp=""
bench_xvfb_pid=""

bench_cleanup() {
  if [[ -n "$bench_xvfb_pid" ]]; then
    kill "$bench_xvfb_pid" 2>/dev/null || true
    wait "$bench_xvfb_pid" 2>/dev/null || true
  fi
  [[ -n "$bench_tmp" ]] && rm -rf "$bench_tmp"
  return 0
}

# A scratch folder, removed on exit together with the X server started here.
bench_init() {
  bench_tmp=$(mktemp -d "${TMPDIR:-/tmp}/morvane-bench.XXXXXX")
  trap bench_cleanup EXIT
  trap 'exit 130' INT TERM
  mkdir -p "$bench_tmp/home" "$bench_tmp/run" "$bench_tmp/tmp"
  chmod 700 "$bench_tmp/run"
  # Programs ended by a signal leave their temporary folders; here they go with the rest.
  export TMPDIR=$bench_tmp/tmp
  # Every program measured here gets the same clean, private home and runtime folders.
  export HOME=$bench_tmp/home XDG_RUNTIME_DIR=$bench_tmp/run
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME QT_QPA_PLATFORM
}

# The project's packages, then the measuring tools' own, then the Release build.
bench_build() {
  local missing=()
  bash "$bench_root/tools/setup.sh" bench
  local cmd pkg
  for pair in Xvfb:xvfb perf:linux-perf cc:build-essential; do
    cmd=${pair%%:*} pkg=${pair#*:}
    command -v "$cmd" >/dev/null 2>&1 || missing+=("$pkg")
  done
  for pkg in libx11-dev libxdamage-dev; do
    [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" == "install ok installed" ]] || missing+=("$pkg")
  done
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "bench: missing packages: ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
  fi
  cmake -S "$bench_root" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORVANE_TESTS=OFF -DMORVANE_BENCH=ON >/dev/null
  cmake --build "$bench_build" --target morvane-bench >/dev/null
}

# A copy of the runnable folder (the game, its styles and languages) in the scratch folder,
# so that the settings file it writes beside itself stays there. Prints the executable.
bench_runnable() {
  local dir=$bench_tmp/game-$1
  rm -rf "$dir"
  cp -r "$bench_build/bin" "$dir"
  echo "$dir/morvane"
}

# Xvfb on a free display, no window manager. Sets DISPLAY.
bench_xvfb() {
  local fifo=$bench_tmp/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$bench_tmp/xvfb.log" 2>&1 &
  bench_xvfb_pid=$!
  local number
  if ! read -r -t 10 number <"$fifo"; then
    echo "bench: Xvfb did not start:" >&2
    cat "$bench_tmp/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=:$number
}

# The peer, when it is installed: Debian's Golf patience.
bench_peer() {
  local sol
  sol=$(command -v sol || true)
  [[ -z "$sol" && -x /usr/games/sol ]] && sol=/usr/games/sol
  echo "$sol"
}

# Reads numbers, one a line; prints "median min max q1 q3" (linear interpolation).
bench_stats() {
  sort -g | awk '
    { v[NR] = $1 }
    function q(p,   at, lo) { at = 1 + p * (NR - 1); lo = int(at); return v[lo] + (v[lo + (lo < NR)] - v[lo]) * (at - lo) }
    END { if (NR == 0) { print "nan nan nan nan nan"; exit }
          printf "%.1f %.1f %.1f %.1f %.1f\n", q(0.5), v[1], v[NR], q(0.25), q(0.75) }'
}

bench_loadavg() { cut -d' ' -f1-3 /proc/loadavg; }

bench_machine() {
  local cpu mem qt
  cpu=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
  mem=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
  qt=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
  echo "machine: $(nproc) cores, $cpu, $mem, kernel $(uname -r), Qt $qt"
  echo "load average at start: $(bench_loadavg)"
}

# The programs compared, side by side: the floor, the floor with a menu bar and a status line
# (the second floor: what any window that shows text pays), the game from a copy of its
# runnable folder named after the measurement, the same game wearing a custom style (STYLE,
# from its own copy), and the peer when it is installed. Sets game and styled_game (the copied
# executables) and the arrays names and commands; bench_fresh_settings before each run.
bench_programs() {
  local peer
  game=$(bench_runnable "$1")
  styled_game=$(bench_runnable "$1-style")
  peer=$(bench_peer)
  names=(floor floor+text morvane morvane+style)
  commands=("$bench_tools/morvane-bench-floor 573 406" "$bench_tools/morvane-bench-floor --text 573 406" "$game"
    "$styled_game")
  if [[ -n "$peer" ]]; then
    names+=(golf)
    commands+=("$peer --variation golf")
  fi
}

# First start of both copies of the game: no settings file, or one that names the style alone.
bench_fresh_settings() {
  rm -f "${game%/*}/morvane.ini"
  printf '[Options]\nStyleFilename=%s\n' "${STYLE:-night-deck.vsf}" >"${styled_game%/*}/morvane.ini"
}
