#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: runnable_inputs.sh NINJA BUILD_DIR SOURCE_DIR
# Fails unless every shipped style and language file is an input of the morvane target.
set -euo pipefail
ninja=$1 build=$2 source=$3
inputs=$("$ninja" -C "$build" -t inputs morvane)
missing=0
for file in "$source"/Styles/*.vsf "$source"/Languages/*.lng; do
  if ! grep -qxF "$file" <<<"$inputs"; then
    echo "building morvane does not bring $file beside it" >&2
    missing=1
  fi
done
exit $missing
