#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the programs and starts them against
# the local stand-ins shipped in tools/: the web panel (on the address that
# deployment.ini gives, with the lobby's demo categories and rooms) and the
# room server's demo room (127.0.0.1:9330, where the demo rooms point) run
# while the lobby runs, and nginx with its rtmp module as the demo room's
# camera server (127.0.0.1:19350, from a private folder). Set
# VARNESK_TEST_CAMERA=1 to offer the stand-in camera "Test Pattern" in the
# own camera window.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-$(pwd)/build}"
bash tools/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target Varnesk room varnesk_sounds web-panel room-server

stand_ins=()
cam_port=19350
cam_dir=$(mktemp -d)
trap 'for p in "${stand_ins[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$cam_dir"' EXIT
cat >"$cam_dir/nginx.conf" <<CONF
load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;
daemon off;
master_process off;
pid $cam_dir/nginx.pid;
error_log $cam_dir/error.log;
events { worker_connections 64; }
rtmp {
  access_log $cam_dir/rtmp-access.log;
  server { listen 127.0.0.1:$cam_port; application live { live on; } }
}
CONF
nginx -p "$cam_dir" -c "$cam_dir/nginx.conf" -e "$cam_dir/error.log" &
stand_ins+=($!)

panel_port=$(sed -n 's|^PanelRootUrl=http://127\.0\.0\.1:\([0-9]*\).*|\1|p' deployment.ini)
"$BUILD_DIR/tools/web-panel/web-panel" --port "${panel_port:-8780}" \
  --root tools/web-panel/fixtures --root resources --camserver "rtmp://127.0.0.1:$cam_port/live/" &
stand_ins+=($!)

"$BUILD_DIR/bin/room-server" --port 9330 &
stand_ins+=($!)

"$BUILD_DIR/bin/Varnesk"
