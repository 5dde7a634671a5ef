#!/bin/sh
# The art generator runs from a clean copy of tools/art and makes exactly
# the committed pictures, sounds and resource files (it is deterministic).
set -eu
here=$(pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
cp -r "$here/tools/art" "$tmp/art"
rm -rf "$tmp/art/__pycache__"
"$PY" "$tmp/art/make_art.py" --out "$tmp/out"
count() { find "$tmp/out/$1" -name "$2" | wc -l; }
fail=0
check() { if [ "$2" != "$3" ]; then echo "art-generator: $1: $2, expected $3"; fail=1; fi; }
check "U icons" "$(count Uicons 'U*.png')" 45
check "M icons" "$(count Uicons 'M*.png')" 45
check "S1 smileys" "$(count Smileys/S1 '*.png')" 193
check "S2 smileys" "$(count Smileys/S2 '*.gif')" 156
check "S3 smileys" "$(count Smileys/S3 '*.gif')" 32
check "sounds" "$(count sounds '*.wav')" 9
for f in room.qrc lobby.qrc; do
  cmp -s "$tmp/out/$f" "$here/resources/$f" || { echo "art-generator: $f differs from the committed one"; fail=1; }
done
# every committed output is what the generator makes now
for d in Uicons Smileys sounds room lobby; do
  diff -rq "$tmp/out/$d" "$here/resources/$d" || { echo "art-generator: resources/$d is not up to date; rerun tools/art/make_art.py"; fail=1; }
done
[ "$fail" = 0 ] && echo "art-generator: ok"
exit "$fail"
