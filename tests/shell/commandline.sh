#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: commandline.sh MORVANE VERSION
set -uo pipefail
morvane=$1 version=$2
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# No display and the X11 platform: a program that reached the window system would abort.
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$morvane" "$@"; }

out=$(run --version 2>/dev/null); rc=$?
[[ $rc -eq 0 && $out == "morvane $version" ]] || fail "--version gave '$out' (status $rc)"

out=$(run --help 2>/dev/null); rc=$?
[[ $rc -eq 0 && $out == Usage:* && $out == *--version* && $out == *Styles/* ]] || fail "--help gave '$out' (status $rc)"

# Unknown options are told apart only once the toolkit has taken its own, on a platform
# that needs no display; the program must still leave before any window.
err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$morvane" -style fusion --no-such-option 2>&1 >/dev/null); rc=$?
[[ $rc -eq 2 && $err == *"'--no-such-option'"* ]] || fail "an unknown option gave '$err' (status $rc)"

[[ $failed -eq 0 ]] && echo "command line: all answered"
exit $failed
