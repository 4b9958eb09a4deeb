#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: package.sh SOURCE_DIR BUILD_DIR PREFIX
# Builds the Debian package from BUILD_DIR, installs it into a throwaway root, starts the
# installed program as installed (its folder laid over PREFIX in a private mount namespace, so
# the machine's own PREFIX is never touched, and read-only, as an installed program's folder
# is), checks that a window appears under Xvfb, and removes the package again.
set -euo pipefail
source=$1 build=$2 prefix=$3

if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
  echo "the package test needs root and mount namespaces (dpkg --root, unshare -m); skipped" >&2
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/morvane_*.deb)

# What the package holds.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"
expected=(
  "${prefix#/}/bin/morvane"
  "${prefix#/}/share/applications/org.example.morvane.desktop"
  "${prefix#/}/share/metainfo/org.example.morvane.metainfo.xml"
  "${prefix#/}/share/icons/hicolor/scalable/apps/morvane.svg"
  "${prefix#/}/share/man/man6/morvane.6.gz"
)
for icon in "$source"/resources/icon/morvane-*.png; do
  size=$(basename "$icon" .png); size=${size#morvane-}
  expected+=("${prefix#/}/share/icons/hicolor/${size}x${size}/apps/morvane.png")
done
for shipped in "$source"/Styles/*.vsf "$source"/Languages/*.lng; do
  expected+=("${prefix#/}/share/morvane/$(basename "$(dirname "$shipped")")/$(basename "$shipped")")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "the package does not depend on the toolkit: '$depends'"

# Install into an empty root. The toolkit is the machine's own, so dependencies are not
# looked for there.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --install "$deb" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; exit 1; }
[[ $(dpkg --root="$root" -s morvane | grep '^Status:') == "Status: install ok installed" ]] ||
  fail "dpkg does not list the package as installed"

# Start it as installed, and close it.
cat >"$work/run.sh" <<RUN
set -euo pipefail
mount -t overlay overlay -o lowerdir="$root$prefix:$prefix" "$prefix"
help=\$("$prefix/bin/morvane" --help)
grep -qF "$prefix/share/morvane/Styles/" <<<"\$help" || { echo "the installed program looks elsewhere for its styles:"; echo "\$help"; exit 1; } >&2
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "\$HOME"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb "$prefix/bin/morvane" & pid=\$!
  for _ in \$(seq 100); do
    window=\$(xdotool search --name "^Morvane\$" 2>/dev/null | head -1) && [[ -n \$window ]] && break
    kill -0 \$pid 2>/dev/null || { echo "the installed program ended without a window" >&2; exit 1; }
    sleep 0.1
  done
  [[ -n \$window ]] || { kill \$pid; echo "no window appeared" >&2; exit 1; }
  # Game > Exit: closing saves the window position, which an error box would hold up.
  xdotool windowfocus --sync \$window key alt+g sleep 0.3 key e
  for _ in \$(seq 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 \$pid 2>/dev/null; then kill \$pid; echo "the installed program did not close" >&2; exit 1; fi
  wait \$pid'
# Its own folder is read-only: the settings went to the user's configuration folder.
grep -q "^\[Position\]" "\$XDG_CONFIG_HOME/morvane/morvane.ini" || { echo "no per-user settings file after closing" >&2; exit 1; }
RUN
ASAN_OPTIONS=detect_leaks=0 unshare --mount --propagation private bash "$work/run.sh" || fail "the installed program did not start, close and keep its settings"

# Remove it: nothing of it stays behind.
dpkg --root="$root" --purge morvane >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; exit 1; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var*')
[[ -z $left ]] || fail "removing the package left: $left"

[[ $failed -eq 0 ]] && echo "package: installed, started and removed"
exit $failed
