#!/bin/sh
# Runs a command on a private X display (Xvfb) and stops the display afterwards. Qt programs
# under Wine need an X display even with QT_QPA_PLATFORM=offscreen; without one they spin.
# The server does not reset when its last client leaves: a client that came during the reset was
# refused ("could not connect to display"), as a program starting while xdotool looked for it.
#   sh tests/windows/with-display.sh ctest --test-dir build-windows
set -eu
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$work/display") "$@"
