#!/usr/bin/env python3
"""Checks the two downloads of a Windows build without running them.

Usage: check_downloads.py OBJDUMP PROGRAM.exe SETUP.exe PROGRAM.zip BITS SOURCE_FOLDER

The installer is a Windows program of the build's width (PE32 for 32 bits, PE32+ for 64 bits, as
Debian's NSIS builds the x86-64 installer as a 64-bit program) whose packed files are exactly the
built program, the licence files, the manual and the uninstaller; the zip holds the built program,
the licence files and the manual and nothing else. The licence files are those of the source folder with Windows line
ends: the program's licence (GPL 3), Qt's LGPL 3 and the notices of everything linked into the
program, which name each part and where Qt's source is. The manual in hilfe\ is the help page as
brennwerk.html with its style sheet, both as in the source folder, and its pictures.
"""
import re
import subprocess
import sys
import zipfile


# The licence files beside the program, by name in the downloads, with their source in the
# repository and the start of their text.
LICENCE_FILES = {
    "COPYING.txt": ("LICENSE", "GNU GENERAL PUBLIC LICENSE\r\n                       Version 3"),
    "LGPL-3.0.txt": ("packaging/windows/LGPL-3.0.txt",
                     "GNU LESSER GENERAL PUBLIC LICENSE\r\n                       Version 3"),
    "THIRD-PARTY-NOTICES.txt": ("packaging/windows/THIRD-PARTY-NOTICES.txt", "Brennwerk"),
}
# What the notices must name: the program's licence, Qt's licence and source, each library
# linked into the program and the runtime exception of GCC's libraries.
NOTICED = ["GPL-3.0-or-later", "GNU Lesser General Public License version 3 (LGPL-3.0)",
           "qt6-base, version 6.4.2+dfsg-10", "third_party/qt-windows/", "build-kit.sh",
           "Licence Zlib:", "PCRE2", "Licence libpng:", "Licence libjpeg:", "Licence FTL:",
           "Licence Harfbuzz:", "mingw-w64 runtime", "winpthreads",
           "GCC RUNTIME LIBRARY EXCEPTION"]
# The manual: its page and style sheet by their source, and its pictures.
MANUAL_FILES = {"hilfe/brennwerk.html": "site/brennwerk.shtml", "hilfe/brennwerk.css": "site/brennwerk.css"}
MANUAL_PICTURES = [f"hilfe/bilder/{name}" for name in
                   ("hauptfenster.png", "ergebnis.png", "tag-speichern.png", "info.png")]
DOWNLOAD_FILES = sorted(["brennwerk.exe", *LICENCE_FILES, *MANUAL_FILES, *MANUAL_PICTURES])


def fail(message):
    sys.exit(f"FAILED: {message}")


def packed_files(setup):
    """The files that an NSIS installer installs, as 7-Zip lists them: its own plug-ins for the
    installer's pages ($PLUGINSDIR) and the installer itself (the first entry) left out."""
    listing = subprocess.run(["7z", "l", "-slt", setup], check=True, capture_output=True,
                             text=True).stdout
    paths = [path.replace("\\", "/") for path in re.findall(r"^Path = (.*)$", listing, re.M)[1:]]
    return [path for path in paths if not path.startswith("$PLUGINSDIR")]


def expected_licence_files(source):
    """The licence files as the downloads must carry them, by name."""
    expected = {}
    for name, (path, start) in LICENCE_FILES.items():
        text = open(f"{source}/{path}", "rb").read().replace(b"\n", b"\r\n")
        if not text.lstrip().startswith(start.encode()):
            fail(f"{path} does not start with {start!r}")
        expected[name] = text
    notices = expected["THIRD-PARTY-NOTICES.txt"].decode("utf-8")
    missing = [entry for entry in NOTICED if entry not in notices]
    if missing:
        fail(f"the notices lack {missing}")
    return expected


def check_files(download, read, expected):
    for name, text in expected.items():
        if read(name) != text:
            fail(f"{download}: {name} differs from its source")
    for name in MANUAL_PICTURES:
        if not read(name).startswith(b"\x89PNG\r\n"):
            fail(f"{download}: {name} is no PNG picture")


def main():
    objdump, program, setup, zip_name, bits, source = sys.argv[1:7]
    built = open(program, "rb").read()
    licences = expected_licence_files(source)
    manual = {name: open(f"{source}/{path}", "rb").read() for name, path in MANUAL_FILES.items()}

    headers = subprocess.run([objdump, "-p", setup], check=True, capture_output=True,
                             text=True).stdout
    magic = re.search(r"^Magic\s+(\w+)", headers, re.M).group(1)
    if magic != {"32": "010b", "64": "020b"}[bits]:
        fail(f"{setup}: optional header magic {magic} is not that of a {bits}-bit program")
    packed = packed_files(setup)
    if sorted(packed) != sorted([*DOWNLOAD_FILES, "uninstall.exe"]):
        fail(f"{setup} packs {packed}, expected {DOWNLOAD_FILES} and uninstall.exe")

    def unpacked(name):
        return subprocess.run(["7z", "x", "-so", setup, name], check=True,
                              capture_output=True).stdout

    check_files(setup, unpacked, {"brennwerk.exe": built, **licences, **manual})

    with zipfile.ZipFile(zip_name) as archive:
        files = sorted(name for name in archive.namelist() if not name.endswith("/"))
        if files != DOWNLOAD_FILES:
            fail(f"{zip_name} holds {files}, expected {DOWNLOAD_FILES}")
        check_files(zip_name, archive.read, {"brennwerk.exe": built, **licences, **manual})
    print(f"{setup}: PE32{'+' if bits == '64' else ''} installer of brennwerk.exe, its licence "
          f"files, the manual and its uninstaller; {zip_name}: {', '.join(DOWNLOAD_FILES)}")


if __name__ == "__main__":
    main()
