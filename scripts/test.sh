#!/bin/sh
# Installs what is missing, checks the sources' formatting, builds Brennwerk with its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; then fuzzes each parser briefly, builds and
# checks the Debian package, and builds and tests the i386 program and the Windows programs with
# their installers (scripts/test-windows.sh), the i386 Windows ones in an i386 guest
# (scripts/test-windows-i386-vm.sh), and last the published site from those builds against nginx
# (scripts/test-site.sh). BRENNWERK_SKIP_CROSS=1 leaves out those four (they need qemu and Wine).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh test
sh scripts/check-format.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DBRENNWERK_WERROR=ON -DBRENNWERK_BENCH=ON \
    -DBRENNWERK_SANITIZE=ON
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
sh scripts/fuzz.sh 15
sh tests/install/check-deb.sh "$(BRENNWERK_WERROR=ON sh scripts/package.sh)"
# The day files' type and the manual from a prefix install of the same build, as `cmake --install`
# makes it.
prefix=$(mktemp -d)
cmake --install build-pkg --prefix "$prefix" >/dev/null
sh tests/install/check-mime.sh "$prefix/share"
sh tests/install/check-manual.sh "$prefix/share"
rm -rf "$prefix"
if [ "${BRENNWERK_SKIP_CROSS:-0}" != 1 ]; then
    sh scripts/test-i386.sh
    sh scripts/test-windows.sh
    sh scripts/test-windows-i386-vm.sh
    # The guest's image (1.6 GB) is made anew in a minute or two when it is needed again; a run
    # of the guest's script alone keeps it for the next.
    rm -rf build-windows-i386/guest
    sh scripts/test-site.sh
fi
