#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program's saves (Options OK, score dialog OK, closing the main window, a choice in
# the style menu) against a settings file on a full file system and on a read-only one, with
# the GUI test program tests_robustness_savepaths on the offscreen platform.
#
#   tests/robustness/full_disk_readonly.sh BUILD/tests/tests_robustness_savepaths
#
# Needs root, since permissions alone do not stop root: it mounts a tiny tmpfs and a
# read-only bind mount in a mount namespace of its own, which nothing outside sees. Exits 77
# (skipped) where it cannot.
set -euo pipefail

[[ $# -eq 1 && -x "$1" ]] || { echo "usage: $0 PATH/tests_robustness_savepaths" >&2; exit 2; }
test_program=$(realpath "$1")
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
  echo "full_disk_readonly: needs root and mount namespaces (unshare -m); skipped" >&2
  exit 77
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export test_program root

unshare -m bash -euo pipefail -c '
  mount --make-rprivate /

  # Options, a window position, two stored score rows (encoded as the program stores them).
  settings() {
    printf "%s\r\n" "[Options]" "CardsOnBoard=1" "CardsLeftOnDeck=1" "TimeAttack=1" "AnimSpeed=1" \
      "StyleFilename=Windows" "" "[Position]" "Left=1" "Top=1" "" "[ScoreTable]" \
      "1=Dqq>3414515358>6>35=33" "2=Ere>3514515358>;>38=33" ""
  }

  run() {
    echo "=== $1: $2"
    MORVANE_UNWRITABLE_INI=$2 QT_QPA_PLATFORM=offscreen "$test_program"
  }

  mkdir "$root/full" "$root/readonly"

  # A 64 KB tmpfs, filled up after the settings file was written.
  mount -t tmpfs -o size=64k,mode=0755 morvane-full "$root/full"
  settings > "$root/full/morvane.ini"
  dd if=/dev/zero of="$root/full/filler" bs=4k 2>/dev/null || true
  df -h "$root/full" | tail -1

  # The folder of the settings file, bound onto itself and remounted read-only.
  settings > "$root/readonly/morvane.ini"
  mount --bind "$root/readonly" "$root/readonly"
  mount -o remount,ro,bind "$root/readonly"
  if touch "$root/readonly/probe" 2>/dev/null; then echo "the read-only mount is writable" >&2; exit 1; fi

  failed=0
  run "full file system" "$root/full/morvane.ini" || failed=1
  run "read-only folder" "$root/readonly/morvane.ini" || failed=1
  exit $failed
'
