#!/bin/sh
# Installs what is missing, builds Brennwerk with its tests and runs every test.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DBRENNWERK_WERROR=ON -DBRENNWERK_BENCH=ON
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
