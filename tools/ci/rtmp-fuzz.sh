#!/usr/bin/env bash
# Builds the RTMP decoder fuzzer with clang (CMake, -DVARNESK_FUZZ=ON) in a
# build folder of its own and runs it briefly from a small seed corpus.
# RTMP_FUZZ_SECONDS sets the run time (default 60).
set -euo pipefail
root=$(pwd)
base=${BUILD_DIR:-$root/build}/rtmp-fuzz
mkdir -p "$base"
work=$(mktemp -d "${TMPDIR:-/tmp}/rtmp-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$base" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${RTMP_FUZZ_CC:-clang}" -DCMAKE_CXX_COMPILER="${RTMP_FUZZ_CXX:-clang++}" \
  -DVARNESK_FUZZ=ON -DVARNESK_BENCHMARKS=OFF -DVARNESK_TEST_AREAS=none >"$base/configure.log" 2>&1 \
  || { cat "$base/configure.log"; exit 1; }
cmake --build "$base" --target fuzz_rtmp_decoder

python3 "$root/fuzz/rtmp/make_seeds.py" "$work/corpus"
mkdir -p "$work/found"
"$base/bin/fuzz_rtmp_decoder" -max_total_time="${RTMP_FUZZ_SECONDS:-60}" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$base/" "$work/found" "$work/corpus"
