#!/usr/bin/env bash
# Builds the voice thread's stress test with ThreadSanitizer in a build
# folder of its own and runs it: rate, device and switch changes from the UI
# thread while 100 voice datagrams a second arrive. Any race report fails.
set -euo pipefail
root=$(pwd)
dir=${BUILD_DIR:-$root/build}/voice-tsan
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNESK_BENCHMARKS=OFF \
  -DVARNESK_TEST_AREAS=voice -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
ninja -C "$dir" tst_voicestress tst_voiceudp
# QProcess starts the test daemons by vfork and exec; the sanitizer takes
# that for a fork that goes on running threads.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:die_after_fork=0}
cd "$dir"
ctest -R '^tst_voice(stress|udp)$' --output-on-failure
