#!/bin/sh
# The published site against a real web server: builds it (scripts/make-site.sh), serves it with
# nginx on 127.0.0.1 and a free port (tests/site/nginx.sh) and checks every link and picture of
# its pages and their HTML (tests/site/check-pages.sh), its downloads and update archive
# (tests/site/check_site.py), the about dialog's check against its version file and archive from
# the test build (Linux) and under Wine (the x86-64 Windows test build), and the real programs,
# built with the server's address (build-site-linux, build-site-windows: brennwerk.exe under Wine),
# with "Hilfe", F1 and the about dialog (tests/site/realprogram.sh). Runs after scripts/test.sh's Linux and Windows stages,
# whose builds it takes.
set -eu
cd "$(dirname "$0")/.."
sh scripts/make-site.sh --with-tests
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-pkg/CMakeCache.txt)
python3 tests/site/check_site.py build-site "$version" build-windows-i386/brennwerk.exe \
    build-windows/brennwerk.exe

work="$PWD/build-site-test"
mkdir -p "$work"
state="$work/server"
trap 'sh tests/site/nginx.sh stop "$state"; sh tests/site/nginx.sh stop "$state-newer"' EXIT
sh tests/site/nginx.sh start "$state" build-site
sh tests/site/check-pages.sh "$state" index.html brennwerk.shtml
BRENNWERK_SITE_STATE="$state" sh tests/support/freshhome.sh \
    build-test/tests/site/site_test_servedsite
BRENNWERK_SITE_STATE="$state" sh tests/windows/with-display.sh \
    ctest --test-dir build-windows -R '^site_test_servedsite$' --output-on-failure

# The real programs with the server's address, on a server of their own (a fresh access log);
# the port changes from run to run, so only the files that name the address are compiled again.
# Their build folders lie beside those of the release builds, so that the compiler cache (with
# paths taken relative to the build folder) finds what those compiled.
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
export CCACHE_BASEDIR="$PWD"
# local_program FOLDER CMAKE_OPTION...: the program built with the server's address in FOLDER.
local_program() {
    folder=$1
    shift
    # shellcheck disable=SC2086
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DBRENNWERK_TESTS=OFF -DBRENNWERK_WERROR=ON \
        -DBRENNWERK_WEBSERVER="$(cat "$state/address")" $launcher "$@" >/dev/null
    cmake --build "$folder" -j"$(nproc)" --target brennwerk >/dev/null
}
sh tests/site/nginx.sh start "$state" build-site
local_program build-site-linux
sh tests/windows/with-display.sh sh tests/site/realprogram.sh linux build-site-linux/brennwerk \
    "$state" "$state-newer" build-site "$work/linux"
sh tests/site/nginx.sh stop "$state-newer"
sh tests/site/nginx.sh start "$state" build-site
local_program build-site-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
wine=$(sed -n 's/^BRENNWERK_WINE:[A-Z]*=//p' build-windows/CMakeCache.txt)
wineserver=$(sed -n 's/^BRENNWERK_WINESERVER:[A-Z]*=//p' build-windows/CMakeCache.txt)
sh tests/windows/with-display.sh sh tests/site/realprogram.sh wine "$wine" "$wineserver" \
    build-site-windows/brennwerk.exe "$state" "$state-newer" build-site "$work/wine"
# Passed: the Wine prefix and the programs' homes go (a failure keeps them for reading).
rm -rf "$work/linux" "$work/wine"
echo "test-site: the published site in build-site/ passed"
