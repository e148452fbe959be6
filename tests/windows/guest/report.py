#!/usr/bin/env python3
"""Turns the guest's CTest results (JUnit XML, tests/windows/guest/run-tests.sh) into a CTest
folder of the build machine with one test per guest test: it passes, fails or is skipped as in
the guest and prints the guest's output, so that CTest shows that output on failure.

    report.py JUNIT.XML REPORT_FOLDER
"""
import os
import sys
import xml.etree.ElementTree as ET

SKIPPED = 77


def cmake_quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("$", "\\$") + '"'


def exit_code(case):
    if case.find("failure") is not None or case.find("error") is not None:
        return 1
    if case.find("skipped") is not None:
        return SKIPPED
    return 0


def main():
    junit, folder = sys.argv[1:3]
    outputs = os.path.abspath(os.path.join(folder, "output"))
    os.makedirs(outputs, exist_ok=True)
    lines = []
    for case in ET.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        output = os.path.join(outputs, name + ".txt")
        with open(output, "w", encoding="utf-8") as file:
            file.write(case.findtext("system-out") or "")
        code = exit_code(case)
        command = f'cat "$1"; exit {code}'
        lines.append(f"add_test({cmake_quoted(name)} sh -c {cmake_quoted(command)} guest "
                     f"{cmake_quoted(output)})")
        lines.append(f"set_tests_properties({cmake_quoted(name)} PROPERTIES "
                     f"SKIP_RETURN_CODE {SKIPPED})")
    if not lines:
        sys.exit(f"{junit} lists no test")
    with open(os.path.join(folder, "CTestTestfile.cmake"), "w", encoding="utf-8") as file:
        file.write("# The tests run in the i386 guest, as they ended there.\n")
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
