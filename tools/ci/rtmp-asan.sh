#!/usr/bin/env bash
# Builds the RTMP client and its tests with AddressSanitizer and UBSan in a
# build folder of their own and runs the pure tests and the scripted-peer
# test there.
set -euo pipefail
root=$(pwd)
dir=${BUILD_DIR:-$root/build}/rtmp-asan
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DVARNESK_SANITIZE=ON -DVARNESK_BENCHMARKS=OFF -DVARNESK_TEST_AREAS=rtmp \
  -DCMAKE_BUILD_TYPE=Debug >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
ninja -C "$dir" tst_rtmpchunking tst_rtmpdecoder tst_rtmpamf tst_rtmpframing tst_rtmpsession
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
cd "$dir"
ctest -L rtmp-pure --output-on-failure
ctest -R '^tst_rtmpsession$' --output-on-failure
