#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills a process that saves the settings file again and again (alternating two contents
# through the program's settings store) at random moments, and checks after every kill that
# the file reads back as exactly one of the two: the save before the kill or the one in it.
#
#   tests/robustness/kill_during_save.sh --writer BUILD/tests/settings_writer [--kills 200] [--dir DIR]
#
# The folder (a new temporary one by default) decides the file system that is tested.
set -euo pipefail

kills=200
writer=""
dir=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --writer) writer="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    *) echo "usage: $0 --writer PROGRAM [--kills N] [--dir DIR]" >&2; exit 2 ;;
  esac
done
[[ -x "$writer" ]] || { echo "kill_during_save: no settings writer at '$writer'" >&2; exit 2; }

if [[ -z "$dir" ]]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
mkdir -p "$dir"
file="$dir/morvane.ini"
rm -f "$file"
"$writer" write "$file" a

good=0
seen_a=0
seen_b=0
inside=0
leftovers=0
progress="$dir/writer-progress"
for ((i = 1; i <= kills; i++)); do
  rm -f "$progress"
  "$writer" loop "$file" > "$progress" &
  pid=$!
  # Kill only once the writer is in its loop, then at a random moment 0 to 99 ms on.
  for ((wait_ticks = 0; wait_ticks < 3000; wait_ticks++)); do
    [[ -s "$progress" ]] && break
    sleep 0.01
  done
  if [[ ! -s "$progress" ]]; then
    kill -KILL "$pid" 2>/dev/null || true
    echo "kill_during_save: the writer did not start" >&2
    exit 1
  fi
  sleep "0.0$(printf '%02d' $((RANDOM % 100)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  # The writer's last mark tells whether the kill came inside a save.
  [[ "$(tail -c 1 "$progress")" == "<" ]] && inside=$((inside + 1))

  if result=$("$writer" check "$file"); then
    good=$((good + 1))
    [[ "$result" == a ]] && seen_a=$((seen_a + 1))
    [[ "$result" == b ]] && seen_b=$((seen_b + 1))
  else
    echo "kill $i: $result" >&2
    cp "$file" "$dir/torn-$i.ini" 2>/dev/null || true
  fi
  # A save cut off by a kill may leave its temporary file beside the settings file.
  while IFS= read -r -d '' extra; do
    leftovers=$((leftovers + 1))
    rm -f "$extra"
  done < <(find "$dir" -maxdepth 1 -type f -name 'morvane.ini?*' -print0)
done

echo "kill during save: $good of $kills kills left the old or the new content" \
     "($inside kills inside a save; content a $seen_a times, b $seen_b times);" \
     "$leftovers temporary files left behind"
# Both contents must turn up, or the kills never caught the writer between two saves.
[[ $good -eq $kills && $seen_a -gt 0 && $seen_b -gt 0 ]]
