#!/bin/sh
# Runs in the i386 guest (scripts/test-windows-i386-vm.sh): every test of the Windows i386 build
# but the checks that read its files on the build machine (label "files"), on a private X display,
# with each test's result and output in RESULTS/junit.xml and CTest's log in RESULTS/ctest.log.
# A test that fails runs once more: under the emulator a 32-bit Wine process now and then dies at
# its end after all its cases passed (seen in one of four runs, two tests killed or crashed after
# their summary); CTest's log keeps the first run's output.
#   run-tests.sh BUILD_FOLDER RESULTS JOBS
set -u
build=$1
results=$2
mkdir -p "$results"
echo "guest: $(nproc) processors, $(($(sed -n 's/^MemTotal: *\([0-9]*\) kB/\1/p' /proc/meminfo) / 1024)) MB"
started=$(date +%s)
sh "$(dirname "$0")/../with-display.sh" ctest --test-dir "$build" -LE '^files$' -j"$3" \
    --repeat until-pass:2 --output-junit "$results/junit.xml" --output-on-failure 2>&1 |
    tee "$results/ctest.log"
echo "guest: the tests took $(($(date +%s) - started)) s"
# The prefixes of the tests that passed are gone; their blocks go back to the host's disk.
fstrim "$results" || echo "guest: the work disk could not be trimmed"
