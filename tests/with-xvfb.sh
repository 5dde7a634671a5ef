#!/usr/bin/env bash
# Runs a command against a private X server. The server picks a free display
# itself (-displayfd), so parallel tests never race for a display number.
set -u
dir=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xpid=$!
if ! read -r -t 20 number <"$dir/display"; then
  echo "with-xvfb: the X server did not start" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset XAUTHORITY
"$@"
