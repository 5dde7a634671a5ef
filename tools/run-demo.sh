#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the programs and starts them against
# the local stand-ins shipped in tools/.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-$(pwd)/build}"
bash tools/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target Varnesk room varnesk_sounds
exec "$BUILD_DIR/bin/Varnesk"
