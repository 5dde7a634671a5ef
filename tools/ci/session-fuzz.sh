#!/usr/bin/env bash
# Builds the dispatcher fuzzer with clang (its own build folder, the session
# libraries instrumented) and runs it briefly from a seed corpus made from
# the word table. SESSION_FUZZ_SECONDS sets the run time (default 30).
set -euo pipefail
root=$(pwd)
base=${BUILD_DIR:-$root/build}/session-fuzz
work=$(mktemp -d "${TMPDIR:-/tmp}/session-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$base" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${SESSION_FUZZ_CC:-clang}" -DCMAKE_CXX_COMPILER="${SESSION_FUZZ_CXX:-clang++}" \
  -DVARNESK_FUZZ=ON -DVARNESK_BENCHMARKS=OFF -DVARNESK_TEST_AREAS=none > "$work/configure.log" \
  || { cat "$work/configure.log"; exit 1; }
cmake --build "$base" --target fuzz_session_dispatcher

bash "$root/fuzz/session/make_seeds.sh" "$work/corpus"
mkdir -p "$work/found"
QT_QPA_PLATFORM=offscreen "$base/bin/fuzz_session_dispatcher" -max_total_time="${SESSION_FUZZ_SECONDS:-30}" \
  -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$base/" \
  "$work/found" "$work/corpus"
