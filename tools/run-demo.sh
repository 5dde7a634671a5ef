#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the programs and starts them against
# the local stand-ins shipped in tools/: the web panel (on the address that
# deployment.ini gives, with the lobby's demo categories and rooms) and the
# room server's demo room (127.0.0.1:9330, where the demo rooms point) run
# while the lobby runs.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-$(pwd)/build}"
bash tools/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target Varnesk room varnesk_sounds web-panel room-server

stand_ins=()
trap 'for p in "${stand_ins[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

panel_port=$(sed -n 's|^PanelRootUrl=http://127\.0\.0\.1:\([0-9]*\).*|\1|p' deployment.ini)
"$BUILD_DIR/tools/web-panel/web-panel" --port "${panel_port:-8780}" \
  --root tools/web-panel/fixtures --root resources &
stand_ins+=($!)

"$BUILD_DIR/bin/room-server" --port 9330 &
stand_ins+=($!)

"$BUILD_DIR/bin/Varnesk"
