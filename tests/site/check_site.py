#!/usr/bin/env python3
"""Checks the site that scripts/make-site.sh built, as files: the update archive brennwerk.zip
holds the i386 program at its top (it runs on 32- and 64-bit Windows) and the x86-64 program as
x86_64/brennwerk.exe, each the built one byte for byte and a Windows program of its processor,
with the licences, the manual and LIESMICH.txt; SHA256SUMS names every download with its sum; the
homepage lists each download with its size and sum, this version's change log first, and the
version. (The version file is read by the program's own reader: tests/site/test_servedsite.cpp.)
Usage: check_site.py SITE_FOLDER VERSION I386_PROGRAM X86_64_PROGRAM
"""
import hashlib
import pathlib
import re
import struct
import sys
import zipfile


def fail(message):
    sys.exit(f"check_site: {message}")


def machine(program):
    """The processor of a Windows program file: its PE header's machine field."""
    pe_offset = struct.unpack_from("<I", program, 0x3C)[0]
    if program[:2] != b"MZ" or program[pe_offset:pe_offset + 4] != b"PE\0\0":
        return None
    return {0x14C: "i386", 0x8664: "x86_64"}.get(struct.unpack_from("<H", program, pe_offset + 4)[0])


def check_update_archive(site, i386_program, x86_64_program):
    with zipfile.ZipFile(site / "download" / "brennwerk.zip") as archive:
        names = set(archive.namelist())
        for name in ["brennwerk.exe", "x86_64/brennwerk.exe", "LIESMICH.txt", "COPYING.txt",
                     "LGPL-3.0.txt", "THIRD-PARTY-NOTICES.txt", "hilfe/brennwerk.html"]:
            if name not in names:
                fail(f"brennwerk.zip lacks {name}: {sorted(names)}")
        for name, built, processor in [("brennwerk.exe", i386_program, "i386"),
                                       ("x86_64/brennwerk.exe", x86_64_program, "x86_64")]:
            program = archive.read(name)
            if machine(program) != processor:
                fail(f"brennwerk.zip: {name} is no {processor} Windows program")
            if program != built.read_bytes():
                fail(f"brennwerk.zip: {name} is not the built {built}")
        readme = archive.read("LIESMICH.txt").decode("utf-8-sig")
        if "x86_64\\brennwerk.exe" not in readme or "\r\n" not in readme:
            fail("LIESMICH.txt does not name the x86-64 program with Windows line ends")


def check_sums_and_homepage(site, version):
    download = site / "download"
    sums = dict(reversed(line.split("  ")) for line in
                (download / "SHA256SUMS").read_text(encoding="utf-8").splitlines())
    expected = {"brennwerk.zip", f"brennwerk_{version}_amd64.deb",
                f"brennwerk-{version}-quelltext.tar.gz"}
    for processor in ("x86_64", "i386"):
        expected |= {f"brennwerk-{version}-windows-{processor}-setup.exe",
                     f"brennwerk-{version}-windows-{processor}.zip"}
    if set(sums) != expected:
        fail(f"SHA256SUMS names {sorted(sums)}, expected {sorted(expected)}")
    page = (site / "index.html").read_text(encoding="utf-8")
    for name, digest in sums.items():
        if hashlib.sha256((download / name).read_bytes()).hexdigest() != digest:
            fail(f"SHA256SUMS: the sum of {name} is not its own")
        row = re.search(rf'<tr><td><a href="download/{re.escape(name)}">[^<]*</a></td>'
                        rf"<td>([^<]*)</td><td>{digest}</td>", page)
        if not row or not re.fullmatch(r"\d+(,\d)? [kM]B", row.group(1)):
            fail(f"index.html lists {name} without its size and sum")
    news = re.search(r'<section id="neuigkeiten"[^>]*>.*?<h3>([^<]*)</h3>', page, re.S)
    if not news or not news.group(1).startswith(version):
        fail("index.html's change log does not begin with this version")
    if f"Version {version}" not in page:
        fail("index.html does not name the version")


def main():
    site, version, i386_program, x86_64_program = sys.argv[1:5]
    site = pathlib.Path(site)
    check_update_archive(site, pathlib.Path(i386_program), pathlib.Path(x86_64_program))
    check_sums_and_homepage(site, version)
    print(f"check_site: {site}: brennwerk.zip holds both Windows programs; every download listed "
          "with its size and sum")


if __name__ == "__main__":
    main()
