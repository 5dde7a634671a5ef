#!/usr/bin/env bash
# Builds the RTMP client, the media encoder and their tests with
# AddressSanitizer and UBSan in a build folder of their own, and runs there
# the pure RTMP and encoder tests, the scripted-peer tests of the connection
# and of the encoder (its threads, stop and reconnect), the encoder's
# reconnect after an nginx restart, and the viewer's player stopped and
# freed while opening and while playing.
set -euo pipefail
root=$(pwd)
dir=${BUILD_DIR:-$root/build}/rtmp-asan
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DVARNESK_SANITIZE=ON -DVARNESK_BENCHMARKS=OFF "-DVARNESK_TEST_AREAS=rtmp;camera" \
  -DCMAKE_BUILD_TYPE=Debug >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
ninja -C "$dir" tst_rtmpchunking tst_rtmpdecoder tst_rtmpamf tst_rtmpframing tst_rtmpsession \
  tst_encoderparts tst_mediaencoder tst_mediaencodernginx tst_ffplayer
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
cd "$dir"
ctest -L "rtmp-pure|camera-pure" --output-on-failure
ctest -j2 -R "^(tst_rtmpsession|tst_mediaencoder)$" --output-on-failure
"$root/tests/isolated-env.sh" "$dir/tests/tst_mediaencodernginx" serverRestartEndsInRepublish
"$root/tests/isolated-env.sh" "$dir/tests/tst_ffplayer" playsPublishedStream stopMidOpenReturnsAtOnce \
  freedMidOpenOrMidPlay endedStreamKeepsLastFrame fileAddressPlaysNothing
