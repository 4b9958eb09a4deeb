#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Morvane where assistive technology listens and prints its accessible tree as a screen
# reader receives it, checking that the cards and the stock appear by name (atspi-dump.py).
#   tools/a11y/check.sh [BUILD_FOLDER]     (default build/test; needs `tools/setup.sh a11y`)
# The game runs from a copy of the runnable folder, so that it keeps its settings there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/test}

if [[ "${MORVANE_A11Y_INSIDE:-}" != 1 ]]; then
  exec bash "$here/onbus.sh" bash "$0" "$build"
fi

folder=$(mktemp -d)
trap 'kill "${game:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
cp -r "$build/bin/." "$folder/"
printf '[Options]\r\nTimeAttack=0\r\n' >"$folder/morvane.ini"
ASAN_OPTIONS=detect_leaks=0 "$folder/morvane" &
game=$!
# The bindings come with the system's Python, not with one a user may have put first.
"${PYTHON:-/usr/bin/python3}" "$here/atspi-dump.py" --press
