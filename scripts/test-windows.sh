#!/bin/sh
# Builds Brennwerk for Windows (scripts/build-windows.sh) with the whole test suite for both
# processors and runs the x86-64 one under Wine on a private X display: the unit and widget tests
# offscreen, the real program's first start, the installer; and checks the i386 program and its
# downloads without running them (scripts/test-windows-i386-vm.sh runs its tests).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh test
sh scripts/install-packages.sh wine64 xvfb xdotool x11-utils p7zip-full locales
sh scripts/build-windows.sh --with-tests
sh tests/windows/with-display.sh ctest --test-dir build-windows --output-on-failure -j"$(nproc)"
ctest --test-dir build-windows-i386 -L '^files$' --output-on-failure
