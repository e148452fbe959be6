#!/bin/sh
# Installs those of the named Debian packages that are missing; a package of a foreign
# architecture ("qt6-base-dev:i386") first enables that architecture.
# Usage: scripts/install-packages.sh PACKAGE...
set -eu

as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"

missing=""
foreign=""
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
        case "$package" in
        *:*) foreign="$foreign ${package#*:}" ;;
        esac
    fi
done
[ -z "$missing" ] && exit 0

for architecture in $foreign; do
    if [ "$architecture" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        $as_root dpkg --add-architecture "$architecture"
    fi
done
echo "Installing:$missing"
$as_root apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
