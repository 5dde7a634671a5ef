#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and runs all tests:
# the CTest suite, each benchmark briefly, and the extra checks in tools/ci/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export BUILD_DIR="${BUILD_DIR:-$root/build}"

bash tools/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNESK_WERROR=ON -DVARNESK_TEST_AREAS=
cmake --build "$BUILD_DIR"

status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" || status=1

if [ -d "$BUILD_DIR/benchmarks" ]; then
  for bench in "$BUILD_DIR"/benchmarks/*; do
    [ -x "$bench" ] || continue
    echo "== benchmark $(basename "$bench")"
    CI_SHORT=1 "$bench" --benchmark_min_time=0.01 || status=1
  done
fi

for check in tools/ci/*.sh; do
  [ -e "$check" ] || continue
  echo "== check $(basename "$check")"
  bash "$check" || status=1
done

if [ $status -eq 0 ]; then echo "All tests passed"; else echo "Some tests FAILED"; fi
exit $status
