#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command where assistive technology listens: a private session bus with the
# accessibility bus on it, a virtual X display, and Qt told to serve the bus.
#   tools/a11y/onbus.sh COMMAND [ARGS...]
# Exits 77 (skipped) when a piece is missing: tools/setup.sh installs them.
set -euo pipefail

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [[ -x "$candidate" ]] && launcher=$candidate && break
done
for tool in dbus-run-session xvfb-run; do
  command -v "$tool" >/dev/null || { echo "session: $tool is missing" >&2; exit 77; }
done
[[ -n "$launcher" ]] || { echo "session: at-spi-bus-launcher is missing" >&2; exit 77; }

if [[ "${MORVANE_A11Y_INSIDE:-}" != 1 ]]; then
  export MORVANE_A11Y_INSIDE=1
  exec dbus-run-session -- "$0" "$@"
fi

# Inside the private session bus: start the accessibility bus, wait until it answers.
"$launcher" --launch-immediately &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xvfb-run -a -s "-screen 0 1024x768x24" "$@"
