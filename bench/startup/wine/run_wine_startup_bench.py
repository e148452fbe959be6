#!/usr/bin/env python3
"""Start-up under Wine: Brennwerk's main window against two floors, in turn, in one run.

The fair floor is a Qt window showing one line of text (it pays for the fonts as every program
showing text does), the bare floor a Qt window without text. The three probes are Windows programs
of the same build (static Qt, Windows platform plugin) and print
a line once their window is shown and idle. The clock runs here, from the start of Wine until
that line arrives: the Windows program's own clock is not this one, and Wine's share of the time
is the same for all. Prints the medians and Brennwerk's ratio to each floor.
Usage (from the Windows build's bench/ folder, with an X display, e.g. through
tests/windows/with-display.sh): run_wine_startup_bench.py WINE64 WINESERVER [runs]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROBES = {"brennwerk": "bench_startup_brennwerk.exe", "fair floor": "bench_startup_label.exe",
          "bare window": "bench_startup_bare.exe"}


def run_once(wine64, probe, env):
    started = time.monotonic()
    process = subprocess.Popen([wine64, os.path.join(HERE, probe)], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               stdin=subprocess.DEVNULL)
    line = process.stdout.readline()
    elapsed = time.monotonic() - started
    if process.wait() != 0 or not line:
        sys.exit(f"{probe} failed (status {process.returncode})")
    return elapsed * 1000


def main():
    wine64, wineserver = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    if not os.environ.get("DISPLAY"):
        sys.exit("needs an X display (tests/windows/with-display.sh)")
    results = {name: [] for name in PROBES}
    with tempfile.TemporaryDirectory() as prefix:
        env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=", BRENNWERK_SPAWN_NS="0")
        env.pop("QT_QPA_PLATFORM", None)
        # A persistent server, as on Windows the system is running already.
        subprocess.run([wineserver, "-p"], env=env, check=True)
        subprocess.run([wine64, "wineboot", "-i"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            for probe in PROBES.values():  # warm-up: file caches, the first-start file
                run_once(wine64, probe, env)
            for _ in range(runs):
                for name, probe in PROBES.items():
                    results[name].append(run_once(wine64, probe, env))
        finally:
            subprocess.run([wineserver, "-k"], env=env)
    medians = {name: statistics.median(samples) for name, samples in results.items()}
    for name, median in medians.items():
        print(f"{name:12s} shown and idle under Wine after {median:7.1f} ms (median of {runs})")
    for floor in ("fair floor", "bare window"):
        print(f"ratio brennwerk / {floor}: {medians['brennwerk'] / medians[floor]:.2f}")


if __name__ == "__main__":
    main()
