#!/usr/bin/env python3
"""Start-up benchmark: Brennwerk's main window against two floors, all three in turn, in one run.

The fair floor is a Qt main window showing one line of text: it pays what every program that shows
text pays (the font system's configuration and font scan). The bare floor is a Qt main window
without text. A third window holds the main window's controls as plain Qt widgets in the same font
and places, without any of the program's work: Brennwerk against it is what the program adds,
it against the fair floor what Qt's controls cost. Brennwerk starts with activity lists ("taetigkeiten.ini") of 45 entries (the
built-in list), 1,000, 10,000 and 100,000 entries (the most the program accepts). Prints for each
the median time from process start until the window is shown and idle, its ratios to both
floors, the median processor time (less swayed by other work on the machine) and the peak
resident memory. The platform is offscreen unless QT_QPA_PLATFORM names another (xcb with an X
display). Usage: run_startup_bench.py [runs] (from build/bench).
"""
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BRENNWERK = "bench_startup_brennwerk"
FAIR = "bench_startup_label"
BARE = "bench_startup_bare"
CONTROLS = "bench_startup_controls"
PROBES = (BRENNWERK, FAIR, BARE, CONTROLS)
ACTIVITY_COUNTS = (45, 1000, 10000, 100000)


def write_activity_file(config_home, count):
    """The user's activity list as the program reads it, in its own settings folder."""
    folder = os.path.join(config_home, "Ostrilo", BRENNWERK)
    os.makedirs(folder, exist_ok=True)
    lines = ["[Anzahl]", f"Anzahl={count}", "", "[Taetigkeiten]"]
    for number in range(1, count + 1):
        lines += [f"Taetigkeit{number}=Taetigkeit {number}",
                  f"Energie-Frau{number}={number % 50 + 1}",
                  f"Energie-Mann{number}={number % 60 + 1}"]
    with open(os.path.join(folder, "taetigkeiten.ini"), "w", newline="\r\n") as file:
        file.write("\n".join(lines) + "\n")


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
    return elapsed_ns / 1e6, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_maxrss / 1024


def measure_alternately(config_home, runs):
    """Median time, median processor time and peak memory of each probe, started in turn after a
    warm-up run of each."""
    samples = {probe: [] for probe in PROBES}
    for _ in range(runs + 1):
        for probe, results in samples.items():
            results.append(run_once(os.path.join(HERE, probe), config_home))
    return {probe: (statistics.median(ms for ms, _, _ in results[1:]),
                    statistics.median(cpu for _, cpu, _ in results[1:]),
                    max(mb for _, _, mb in results[1:])) for probe, results in samples.items()}


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    platform = os.environ.get("QT_QPA_PLATFORM", "offscreen")
    print(f"medians of {runs} runs ({platform}); brennwerk, a window with one line of text (fair "
          f"floor), a bare window and the same controls in plain Qt started in turn")
    print(f"{'activities':>10s} {'brennwerk ms':>12s} {'fair ms':>8s} {'ratio':>6s} "
          f"{'bare ms':>8s} {'ratio':>6s} {'Qt ctl ms':>9s} {'ratio':>6s} {'ctl/fair':>8s} "
          f"{'CPU ms':>7s} {'fair CPU':>8s} {'bare CPU':>8s} {'MB':>6s} {'fair MB':>7s} "
          f"{'bare MB':>7s}")
    with tempfile.TemporaryDirectory() as config_home:
        for count in ACTIVITY_COUNTS:
            write_activity_file(config_home, count)
            results = measure_alternately(config_home, runs)
            ((ms, cpu, mb), (fair_ms, fair_cpu, fair_mb), (bare_ms, bare_cpu, bare_mb),
             (controls_ms, _, _)) = (results[probe] for probe in PROBES)
            print(f"{count:>10,d} {ms:>12.1f} {fair_ms:>8.1f} {ms / fair_ms:>6.2f} "
                  f"{bare_ms:>8.1f} {ms / bare_ms:>6.2f} {controls_ms:>9.1f} "
                  f"{ms / controls_ms:>6.2f} {controls_ms / fair_ms:>8.2f} {cpu:>7.1f} "
                  f"{fair_cpu:>8.1f} {bare_cpu:>8.1f} {mb:>6.1f} {fair_mb:>7.1f} {bare_mb:>7.1f}")


if __name__ == "__main__":
    main()
