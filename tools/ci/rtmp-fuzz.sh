#!/usr/bin/env bash
# Builds the RTMP decoder fuzzer with clang and runs it briefly from a small
# seed corpus. RTMP_FUZZ_SECONDS sets the run time (default 60).
set -euo pipefail
root=$(pwd)
base=${BUILD_DIR:-$root/build}/rtmp-fuzz
mkdir -p "$base"
work=$(mktemp -d "${TMPDIR:-/tmp}/rtmp-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

CXX=${RTMP_FUZZ_CXX:-clang++}
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/room/camera" "$root"/room/camera/*.cpp "$root/fuzz/rtmp/fuzz_rtmp_decoder.cpp" \
  -pthread -o "$base/fuzz_rtmp_decoder"

python3 "$root/fuzz/rtmp/make_seeds.py" "$work/corpus"
mkdir -p "$work/found"
"$base/fuzz_rtmp_decoder" -max_total_time="${RTMP_FUZZ_SECONDS:-60}" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$base/" "$work/found" "$work/corpus"
