#!/bin/sh
# Installs what is missing, builds Brennwerk and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRENNWERK_TESTS=OFF
cmake --build build --target brennwerk -j"$(nproc)"
exec ./build/brennwerk
