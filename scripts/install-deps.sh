#!/bin/sh
# Installs what Brennwerk needs to build, run and test on Debian 12, and nothing that is there.
# Usage: scripts/install-deps.sh [run|test]
set -eu
purpose=${1:-run}

packages="build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-wine
libgl-dev libxcb1-dev fonts-dejavu-core"
if [ "$purpose" = test ]; then
    packages="$packages libgtest-dev googletest libbenchmark-dev unrtf poppler-utils python3
    clang-format clang libclang-rt-14-dev desktop-file-utils appstream locales qt6-qpa-plugins file
    xvfb xdotool x11-utils openbox libreoffice-writer-nogui xdg-utils shared-mime-info libglib2.0-bin
    nginx linkchecker tidy"
fi

# shellcheck disable=SC2086
sh "$(dirname "$0")/install-packages.sh" $packages

