#!/bin/sh
# Builds the widget-free parts (platform/, model/) and their tests for Windows x86-64 with
# mingw-w64 and runs the tests under Wine (see cmake/toolchain-mingw64.cmake).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh test
sh scripts/install-packages.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 \
    googletest
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
    -DCMAKE_BUILD_TYPE=Debug -DBRENNWERK_WERROR=ON -DBRENNWERK_GUI=OFF
cmake --build build-windows -j"$(nproc)"
ctest --test-dir build-windows --output-on-failure -j"$(nproc)"
