#!/usr/bin/env python3
"""Download benchmark: a 200 MB archive from a loopback HTTP server (Python's http.server),
fetched by the about dialog's HTTP client and by curl, alternately.

The dialog keeps the archive in memory; curl runs twice: writing to /dev/null (nothing kept) and
into a file on /dev/shm (kept in memory, as the dialog does). Prints the median throughput of
each, the ratios client / curl, and the peak resident memory of each against the archive's size.
Usage: run_download_bench.py [runs] (from build/bench).
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PROBE = os.path.join(HERE, "bench_download_dialog")
ARCHIVE_BYTES = 200 * 1024 * 1024
MB = 1024 * 1024
SHARED_MEMORY = "/dev/shm"


def write_archive(folder):
    os.makedirs(os.path.join(folder, "download"))
    path = os.path.join(folder, "download", "brennwerk.zip")
    chunk = os.urandom(MB)
    with open(path, "wb") as archive:
        for _ in range(ARCHIVE_BYTES // MB):
            archive.write(chunk)
    return path


def start_server(folder):
    server = subprocess.Popen(
        [sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
         folder], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    match = re.search(r"port (\d+)", server.stdout.readline())
    if not match:
        server.kill()
        sys.exit("the server announced no port")
    return server, int(match.group(1))


def run(command):
    """Runs a client; returns its output and its peak resident memory in MB."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{command[0]} failed (status {status})")
    return output, usage.ru_maxrss / 1024


def run_dialog(address):
    output, peak = run([PROBE, address])
    size, seconds = output.split()
    if int(size) != ARCHIVE_BYTES:
        sys.exit(f"the client received {size} bytes")
    return int(size) / MB / float(seconds), peak


def run_curl(address, target):
    output, peak = run(["curl", "-s", "-o", target, "-w", "%{size_download} %{time_total}",
                        address])
    size, seconds = output.split()
    if int(size) != ARCHIVE_BYTES:
        sys.exit(f"curl received {size} bytes")
    return int(size) / MB / float(seconds), peak


def run_curl_discarding(address):
    return run_curl(address, os.devnull)


def run_curl_into_memory(address):
    target = os.path.join(SHARED_MEMORY, f"brennwerk-bench-{os.getpid()}.zip")
    try:
        return run_curl(address, target)
    finally:
        os.remove(target)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    if not shutil.which("curl"):
        sys.exit("curl is missing")
    clients = {"dialog client": run_dialog, "curl, discarded": run_curl_discarding}
    if os.path.isdir(SHARED_MEMORY):
        clients["curl, in memory"] = run_curl_into_memory
    results = {name: [] for name in clients}
    with tempfile.TemporaryDirectory(dir="/tmp") as folder:
        write_archive(folder)
        server, port = start_server(folder)
        address = f"http://127.0.0.1:{port}/download/brennwerk.zip"
        try:
            for client in clients.values():  # warm-up: file cache, server
                client(address)
            for _ in range(runs):
                for name, client in clients.items():
                    results[name].append(client(address))
        finally:
            server.kill()
            server.wait()
    throughput = {}
    for name, samples in results.items():
        throughput[name] = statistics.median(rate for rate, _ in samples)
        peak = max(mb for _, mb in samples)
        print(f"{name:16s} {throughput[name]:8.1f} MB/s (median of {runs}), peak memory "
              f"{peak:7.1f} MB = {peak * MB / ARCHIVE_BYTES:.2f} x the archive")
    for name in clients:
        if name != "dialog client":
            print(f"throughput dialog client / {name}: "
                  f"{throughput['dialog client'] / throughput[name]:.2f}")


if __name__ == "__main__":
    main()
