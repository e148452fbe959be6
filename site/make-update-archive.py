"""Writes the update archive brennwerk.zip that both Windows programs fetch: the i386 program's
downloads at the top (its brennwerk.exe runs on 32- and 64-bit Windows, so that unpacking the
archive into the program's folder, as the program tells the user, gives a program that runs
anywhere), the x86-64 program as x86_64/brennwerk.exe for its users, and LIESMICH.txt, which says
so, with Windows line ends.
Usage: make-update-archive.py ARCHIVE I386_ZIP X86_64_ZIP LIESMICH
"""
import sys
import zipfile


def main():
    archive, i386_zip, x86_64_zip, readme = sys.argv[1:5]
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as update:
        with zipfile.ZipFile(i386_zip) as i386:
            for entry in i386.infolist():
                if not entry.is_dir():
                    update.writestr(entry.filename, i386.read(entry))
        with zipfile.ZipFile(x86_64_zip) as x86_64:
            update.writestr("x86_64/brennwerk.exe", x86_64.read("brennwerk.exe"))
        text = open(readme, encoding="utf-8").read().replace("\n", "\r\n")
        update.writestr("LIESMICH.txt", text.encode("utf-8-sig"))


if __name__ == "__main__":
    main()
