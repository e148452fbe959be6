#!/bin/sh
# Runs a test program in a home of its own, empty at every run and removed afterwards, so that no
# run sees what an earlier one left (Qt's file dialog keeps its history in the configuration):
# HOME, the XDG folders (configuration, data, cache, state, runtime) and TMPDIR all lie in it.
#   freshhome.sh PROGRAM [ARGUMENT...]   (PROGRAM may be an emulator, such as wine64, with its program)
set -eu
home=$(mktemp -d "${TMPDIR:-/tmp}/brennwerk-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir "$home/config" "$home/data" "$home/cache" "$home/state" "$home/runtime" "$home/tmp"
# The fault tests drop to an ordinary user, who must reach the test's folders.
chmod 755 "$home"
chmod 1777 "$home/tmp"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
    TMPDIR="$home/tmp"
"$@"
