#!/bin/sh
# Builds Brennwerk for i386 with all its tests and runs them: natively where the kernel runs
# 32-bit programs, else through qemu's user-mode emulator (see cmake/toolchain-i386.cmake).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh test
sh scripts/install-packages.sh g++-i686-linux-gnu qemu-user-static qt6-base-dev:i386 \
    libgl-dev:i386 libxcb1-dev:i386 libgtest-dev:i386 qt6-qpa-plugins:i386
cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake \
    -DCMAKE_BUILD_TYPE=Debug -DBRENNWERK_WERROR=ON
cmake --build build-i386 -j"$(nproc)"
ctest --test-dir build-i386 --output-on-failure -j"$(nproc)"
