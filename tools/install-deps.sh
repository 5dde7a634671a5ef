#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, runs and tests with.
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build build-essential pkg-config clang libclang-rt-14-dev
  # libraries
  qt6-base-dev qt6-qpa-plugins qt6-multimedia-dev qt6-webengine-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libx264-dev libssl-dev qtkeychain-qt6-dev libbenchmark-dev
  # run time: keychain, sound, fonts for both languages
  gnome-keyring dbus libsecret-1-0 pulseaudio pulseaudio-utils fonts-dejavu-core
  # tests: X server, window listing, camera server and stream reader
  xvfb xauth x11-utils nginx libnginx-mod-rtmp ffmpeg
  # the art generator
  python3 python3-pil sox fonts-noto-color-emoji
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
