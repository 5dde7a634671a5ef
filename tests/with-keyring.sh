#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked keyring
# daemon, so keychain jobs work headless.
set -u
if [ -z "${VARNESK_IN_KEYRING_SESSION:-}" ]; then
  export VARNESK_IN_KEYRING_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
echo -n "varnesk-test" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1
for _ in $(seq 1 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
    break
  fi
  sleep 0.05
done
# The daemon leaves with the session bus when the command ends.
"$@"
