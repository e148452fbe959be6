#!/bin/sh
# Builds Brennwerk for Windows on Debian 12 with mingw-w64 and the static Qt kit in
# third_party/qt-windows/: brennwerk.exe for x86-64 and for i386 (each one file, no DLL beside it),
# and for each an installer and a zip:
#   build-windows/packages/brennwerk-<version>-windows-x86_64-setup.exe and .zip
#   build-windows-i386/packages/brennwerk-<version>-windows-i386-setup.exe and .zip
# Usage: scripts/build-windows.sh [--with-tests]   (also the test programs and checks of both)
set -eu
cd "$(dirname "$0")/.."
tests=OFF
[ "${1:-}" = --with-tests ] && tests=ON

sh scripts/install-deps.sh run
sh scripts/install-packages.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686 nsis xz-utils python3 ninja-build
[ "$tests" = OFF ] || sh scripts/install-packages.sh googletest

# The manual that the installers and zips carry has pictures of the program's windows, which
# only a build that runs its program draws: the Linux release build of the Debian package.
BRENNWERK_WERROR=ON sh scripts/package.sh >/dev/null
pictures="$PWD/build-pkg/site/bilder"

launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
# Paths relative to the build folder in the cache's keys: the site's tests build the program
# again in a folder beside this one (scripts/test-site.sh).
export CCACHE_BASEDIR="$PWD"
build() { # build FOLDER TOOLCHAIN TESTS
    # shellcheck disable=SC2086
    cmake -S . -B "$1" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$2" -DCMAKE_BUILD_TYPE=Release \
        -DBRENNWERK_WERROR=ON -DBRENNWERK_GUI=ON -DBRENNWERK_TESTS="$3" \
        -DBRENNWERK_MANUAL_PICTURES="$pictures" $launcher
    cmake --build "$1" -j"$(nproc)"
}
build build-windows cmake/toolchain-mingw64.cmake "$tests"
build build-windows-i386 cmake/toolchain-mingw32.cmake "$tests"
ls -l build-windows/packages/* build-windows-i386/packages/*
