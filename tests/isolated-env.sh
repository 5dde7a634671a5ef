#!/usr/bin/env bash
# Runs one test program with a private home and XDG folders, so no test
# touches the real user's settings, keychain or data folder.
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/varnesk-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
# Temporary files too: what other programs leave in /tmp is not the test's.
export TMPDIR="$scratch/tmp"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${VARNESK_TEST_PLATFORM:-offscreen}"
unset DBUS_SESSION_BUS_ADDRESS
# No sound server: nothing reaches the user's, none is spawned; the voice
# tests start a private one of their own.
export PULSE_SERVER="unix:$scratch/runtime/no-sound-server"
"$@"
