#!/usr/bin/env python3
"""Start-up benchmark: Brennwerk's main window against a bare Qt window, alternately, in one run.

Prints the median time from process start until the window is shown and idle, the peak
resident memory of each, and the ratio. Usage: run_startup_bench.py [runs] (from build/bench).
"""
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROBES = {"brennwerk": "bench_startup_brennwerk", "bare window": "bench_startup_bare"}


def run_once(executable, config_home):
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"),
               XDG_CONFIG_HOME=config_home, XDG_RUNTIME_DIR=config_home,
               BRENNWERK_SPAWN_NS=str(time.monotonic_ns()))
    read_end, write_end = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.dup2(write_end, 1)
        os.execve(executable, [executable], env)
    os.close(write_end)
    with os.fdopen(read_end) as output:
        elapsed_ns = int(output.read().strip() or -1)
    _, status, usage = os.wait4(pid, 0)
    if status != 0 or elapsed_ns < 0:
        sys.exit(f"{executable} failed (status {status})")
    return elapsed_ns / 1e6, usage.ru_maxrss / 1024


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    results = {name: [] for name in PROBES}
    with tempfile.TemporaryDirectory() as config_home:
        for name, probe in PROBES.items():  # warm-up: file caches, the first-start file
            run_once(os.path.join(HERE, probe), config_home)
        for _ in range(runs):
            for name, probe in PROBES.items():
                results[name].append(run_once(os.path.join(HERE, probe), config_home))
    medians = {}
    for name, samples in results.items():
        medians[name] = statistics.median(ms for ms, _ in samples)
        peak = max(mb for _, mb in samples)
        print(f"{name:12s} shown and idle after {medians[name]:7.1f} ms (median of {runs}), "
              f"peak memory {peak:6.1f} MB")
    print(f"ratio brennwerk / bare window: {medians['brennwerk'] / medians['bare window']:.2f}")


if __name__ == "__main__":
    main()
