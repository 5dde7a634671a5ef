#!/usr/bin/env bash
# Writes a seed corpus for the dispatcher fuzzer: one file per server word
# (taken from the word table), with a few fields, plus a login sequence.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
grep -oE '^ +X\([A-Za-z]+,' "$root/room/session/ServerWords.h" | tr -d ' X(,' | while read -r word; do
  printf '%s|a|1005|YES|NO|000000|\n%s|\n' "$word" "$word" > "$out/$word"
done
printf 'ChatGenData|m|u|o|1|2|3|u|4|u|e|5|\nGLogged|Guest||||NO|NO|NO|1|NO|\nGSTYLE|1|2|3|4|5|6|7|8|9|10|11|\nGULISTReady|\n' \
  > "$out/sequence"
