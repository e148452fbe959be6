#!/usr/bin/env python3
"""Runs test programs of a build folder many times, many copies at once, to find the tests whose
verdict depends on timing: each run as CTest registered it (its command, so a home of its own
through tests/support/freshhome.sh, its environment, its time limit). Prints the output of every
failed run and a line per program; exits with 1 if any run failed.

    python3 scripts/stress-tests.py BUILD_DIR [-n RUNS] [-j AT_ONCE] [-R REGEX] [-L LABEL]

The runs of one program follow each other in a queue, so that AT_ONCE copies of it run together.
Tests that need a CTest fixture (Wine's server) get its setup run once before and its cleanup
after. Resource locks are not kept: that copies of a program run at once is the point."""

import argparse
import os
import json
import re
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor


def registered_tests(build):
    shown = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'],
                           check=True, capture_output=True, text=True).stdout
    tests = []
    for test in json.loads(shown)['tests']:
        properties = {p['name']: p['value'] for p in test.get('properties', [])}
        tests.append({'name': test['name'], 'command': test.get('command'),
                      'properties': properties})
    return tests


def selected(tests, regex, label):
    chosen = []
    for test in tests:
        properties = test['properties']
        if test['command'] is None or properties.get('DISABLED'):
            continue
        if 'FIXTURES_SETUP' in properties or 'FIXTURES_CLEANUP' in properties:
            continue
        if regex and not re.search(regex, test['name']):
            continue
        if label and not any(re.search(label, l) for l in properties.get('LABELS', [])):
            continue
        chosen.append(test)
    return chosen


def fixture_tests(tests, chosen, kind):
    needed = {f for test in chosen for f in test['properties'].get('FIXTURES_REQUIRED', [])}
    return [t['name'] for t in tests
            if needed & set(t['properties'].get(kind, []))]


def run_ctest(build, names):
    if names:
        pattern = '^(' + '|'.join(re.escape(n) for n in names) + ')$'
        subprocess.run(['ctest', '--test-dir', build, '-R', pattern, '--output-on-failure'],
                       check=True)


def environment(test):
    env = dict(os.environ)
    for assignment in test['properties'].get('ENVIRONMENT', []):
        key, _, value = assignment.partition('=')
        env[key] = value
    return env


def verdict(test, returncode, output):
    """'passed', 'skipped' or 'failed', as CTest judges the run."""
    properties = test['properties']
    skip = properties.get('SKIP_REGULAR_EXPRESSION', [])
    if any(re.search(pattern, output) for pattern in skip):
        return 'skipped'
    if returncode is not None and returncode == properties.get('SKIP_RETURN_CODE'):
        return 'skipped'
    passed = returncode == 0
    if properties.get('PASS_REGULAR_EXPRESSION'):
        passed = any(re.search(p, output) for p in properties['PASS_REGULAR_EXPRESSION'])
    if any(re.search(p, output) for p in properties.get('FAIL_REGULAR_EXPRESSION', [])):
        passed = False
    if properties.get('WILL_FAIL') and returncode is not None:
        passed = not passed
    return 'passed' if passed else 'failed'


def run_once(test, number):
    properties = test['properties']
    started = time.monotonic()
    # A session of its own, so that a run past its time limit ends with everything it started.
    process = subprocess.Popen(test['command'], cwd=properties.get('WORKING_DIRECTORY'),
                               env=environment(test), stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True)
    try:
        output, _ = process.communicate(timeout=properties.get('TIMEOUT', 1500))
        returncode = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        returncode, output = None, output + b'\n*** time limit reached\n'
    output = output.decode('utf-8', 'replace')
    return test['name'], number, verdict(test, returncode, output), returncode, output, \
        time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build')
    parser.add_argument('-n', '--runs', type=int, default=50)
    parser.add_argument('-j', '--at-once', type=int, default=12)
    parser.add_argument('-R', '--regex', help='only the tests whose name this matches')
    parser.add_argument('-L', '--label', help='only the tests with a label this matches')
    arguments = parser.parse_args()

    tests = registered_tests(arguments.build)
    chosen = selected(tests, arguments.regex, arguments.label)
    if not chosen:
        sys.exit('stress-tests: no test matches')
    print(f'{len(chosen)} programs, {arguments.runs} runs each, {arguments.at_once} at once',
          flush=True)
    run_ctest(arguments.build, fixture_tests(tests, chosen, 'FIXTURES_SETUP'))
    started = time.monotonic()
    counts = {test['name']: {'passed': 0, 'skipped': 0, 'failed': 0} for test in chosen}
    try:
        with ThreadPoolExecutor(arguments.at_once) as pool:
            queued = [pool.submit(run_once, test, number)
                      for test in chosen for number in range(1, arguments.runs + 1)]
            for future in queued:
                name, number, result, returncode, output, seconds = future.result()
                counts[name][result] += 1
                if result == 'failed':
                    print(f'=== {name}, run {number}: failed (exit {returncode}, '
                          f'{seconds:.0f} s)\n{output}=== end of {name}, run {number}',
                          flush=True)
                if sum(counts[name].values()) == arguments.runs:
                    print(f'{name}: {counts[name]["failed"]} of {arguments.runs} runs failed'
                          + (f', {counts[name]["skipped"]} skipped'
                             if counts[name]['skipped'] else ''), flush=True)
    finally:
        run_ctest(arguments.build, fixture_tests(tests, chosen, 'FIXTURES_CLEANUP'))
    failed = sum(c['failed'] for c in counts.values())
    print(f'{failed} of {len(chosen) * arguments.runs} runs failed, '
          f'{time.monotonic() - started:.0f} s')
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
