#!/bin/sh
# Builds the Debian package of Brennwerk (a release build of the program and its manual, whose
# pictures the program draws offscreen) in build-pkg and prints its path. Install it with: sudo apt install ./build-pkg/brennwerk_<version>_<arch>.deb
# Usage: scripts/package.sh [build folder, default build-pkg]
# BRENNWERK_WERROR=ON makes every compiler warning an error (the test command does so, since only
# this build is optimised and some warnings come with the optimiser).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-pkg}
# The compiler cache, when installed, with paths relative to the build folder: the site's tests
# build the same program again beside it (scripts/test-site.sh).
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
export CCACHE_BASEDIR="$PWD"
# shellcheck disable=SC2086
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRENNWERK_TESTS=OFF \
    -DBRENNWERK_WERROR="${BRENNWERK_WERROR:-OFF}" $launcher >/dev/null
cmake --build "$build" -j"$(nproc)" --target brennwerk brennwerk_manual >&2
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/brennwerk_*.deb
