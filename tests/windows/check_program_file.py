#!/usr/bin/env python3
"""Checks a Windows build's program file without running it.

Usage: check_program_file.py OBJDUMP PROGRAM.exe BITS VERSION

The file is a PE32 (BITS 32) or PE32+ (BITS 64) program for the GUI subsystem that imports only
Windows' own DLLs (Qt, the C++ runtime and the thread library are inside), carries the
application icon, the version resource with VERSION and one application manifest, and shows the
version suffix of its width in the about dialog. The manifest (read from the resource directory
of the file itself) runs the program as invoker, names Windows 7 to 11 as supported, asks for
Common Controls 6 and for long paths, and leaves DPI awareness to Qt.
"""
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# Windows' own libraries that a static Qt program may import; everything else (libstdc++-6.dll,
# libgcc_s_*.dll, libwinpthread-1.dll, Qt6*.dll) would have to lie beside the program.
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comdlg32.dll", "crypt32.dll", "d3d11.dll",
    "d3d9.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "iphlpapi.dll",
    "kernel32.dll", "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "secur32.dll",
    "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winhttp.dll", "winmm.dll", "winspool.drv", "ws2_32.dll", "wtsapi32.dll",
    "comctl32.dll", "dnsapi.dll", "mpr.dll", "ncrypt.dll", "setupapi.dll", "wininet.dll",
}


RT_MANIFEST = 24
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
WINDOWS_SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def fail(message):
    sys.exit(f"{sys.argv[2]}: {message}")


def resource_entries(content):
    """Every resource of a PE file as ((type, name, language), data), read from the resource
    directory (data directory 2) through the section table. Named types and names are given as
    strings, numbered ones as numbers."""
    pe = struct.unpack_from("<I", content, 0x3C)[0]
    if content[pe:pe + 4] != b"PE\0\0":
        fail("no PE signature")
    sections, optional_size = struct.unpack_from("<H12xH", content, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", content, optional)[0]
    directories = optional + {0x10B: 96, 0x20B: 112}[magic]
    rsrc_rva, rsrc_size = struct.unpack_from("<II", content, directories + 2 * 8)
    if rsrc_size == 0:
        return []
    table = [struct.unpack_from("<8xIIII", content, optional + optional_size + 40 * i)
             for i in range(sections)]

    def offset(rva):
        for virtual_size, address, raw_size, raw in table:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw + rva - address
        fail(f"resource address {rva:#x} lies in no section")

    base = offset(rsrc_rva)

    def identifier(value):
        if not value & 0x80000000:
            return value
        at = base + (value & 0x7FFFFFFF)
        length = struct.unpack_from("<H", content, at)[0]
        return content[at + 2:at + 2 + 2 * length].decode("utf-16-le")

    def walk(directory, path):
        named, numbered = struct.unpack_from("<12xHH", content, base + directory)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", content, base + directory + 16 + 8 * index)
            key = path + (identifier(name),)
            if target & 0x80000000:
                yield from walk(target & 0x7FFFFFFF, key)
            else:
                data_rva, size = struct.unpack_from("<II", content, base + target)
                yield key, content[offset(data_rva):offset(data_rva) + size]

    return list(walk(0, ()))


def local_name(element):
    return element.tag.rsplit("}", 1)[-1]


def check_manifest(content):
    """The one application manifest and what it must and must not say."""
    manifests = [(key, data) for key, data in resource_entries(content) if key[0] == RT_MANIFEST]
    if len(manifests) != 1:
        fail(f"{len(manifests)} manifest resources {[key for key, _ in manifests]}, expected one")
    (_, name, _), data = manifests[0]
    if name != 1:
        fail(f"the manifest has the id {name!r}, expected 1 (the program's own manifest)")
    root = ElementTree.fromstring(data)

    levels = [(e.get("level"), e.get("uiAccess")) for e in root.iter()
              if local_name(e) == "requestedExecutionLevel"]
    if levels != [("asInvoker", "false")]:
        fail(f"the manifest's execution levels are {levels}, expected asInvoker, no uiAccess")
    systems = {e.get("Id", "").lower() for e in root.iter() if local_name(e) == "supportedOS"}
    if systems != set(SUPPORTED_OS):
        missing = [SUPPORTED_OS[guid] for guid in SUPPORTED_OS if guid not in systems]
        fail(f"the manifest's supported systems are {sorted(systems)}, lacking {missing}")
    controls = [e.attrib for e in root.iter() if local_name(e) == "assemblyIdentity"
                and e.get("name") == "Microsoft.Windows.Common-Controls"]
    expected_controls = {"type": "win32", "version": "6.0.0.0", "processorArchitecture": "*",
                         "publicKeyToken": "6595b64144ccf1df"}
    if len(controls) != 1 or any(controls[0].get(key) != value
                                 for key, value in expected_controls.items()):
        fail(f"the manifest's Common Controls dependency is {controls}, expected "
             f"{expected_controls}")
    long_paths = root.findall(f"./{ASM_V3}application/{ASM_V3}windowsSettings/"
                              f"{WINDOWS_SETTINGS_2016}longPathAware")
    if [e.text.strip() for e in long_paths] != ["true"]:
        fail("the manifest does not make the program longPathAware")
    dpi = [local_name(e) for e in root.iter() if local_name(e).startswith("dpiAware")]
    if dpi:
        fail(f"the manifest sets the DPI awareness ({dpi}), which Qt sets itself")


def resources(program):
    """The program's resources as 7-Zip lists them, and the version resource as the resource
    script (UTF-16) that 7-Zip makes of it."""
    listing = subprocess.run(["7z", "l", "-slt", program], check=True, capture_output=True,
                             text=True).stdout
    names = re.findall(r"^Path = \.rsrc[/\\](.+)$", listing, re.M)
    if "version.txt" not in names:
        fail("no version resource")
    text = subprocess.run(["7z", "x", "-so", program, ".rsrc/version.txt"], check=True,
                          capture_output=True).stdout
    return names, text.decode("utf-16")


def main():
    objdump, program, bits, version = sys.argv[1:5]
    headers = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                             text=True).stdout
    magic = re.search(r"^Magic\s+(\w+)", headers, re.M).group(1)
    expected_magic = {"32": "010b", "64": "020b"}[bits]
    if magic != expected_magic:
        fail(f"optional header magic {magic}, expected {expected_magic} for {bits} bits")
    if not re.search(r"^Subsystem\s+00000002\s", headers, re.M):
        fail("not a GUI program (subsystem 2)")
    imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
    foreign = sorted(name for name in imported
                     if name not in SYSTEM_DLLS and not name.startswith("api-ms-win-"))
    if foreign:
        fail(f"imports DLLs that Windows does not have: {', '.join(foreign)}")

    names, resource = resources(program)
    # The application icon: Qt's Windows platform takes the one named IDI_ICON1, in every size
    # of data/icons.
    if "GROUP_ICON/IDI_ICON1" not in [name.replace("\\", "/") for name in names]:
        fail("no application icon IDI_ICON1")
    icons = [name for name in names if re.match(r"ICON[/\\]", name)]
    if len(icons) != 6:
        fail(f"the application icon has {len(icons)} images, expected the 6 sizes of data/icons")
    numbers = r",\s*".join(version.split("."))
    for name, pattern in (("file version", rf"FILEVERSION\s+{numbers}\s"),
                          ("version text", rf'"FileVersion",\s*"{re.escape(version)}"'),
                          ("product name", r'"ProductName",\s*"Brennwerk"')):
        if not re.search(pattern, resource):
            fail(f"the version resource lacks its {name} ({version})")

    content = open(program, "rb").read()
    check_manifest(content)
    suffix, other = {"32": (b" (32 Bit)", b" (64 Bit)"), "64": (b" (64 Bit)", b" (32 Bit)")}[bits]
    if suffix not in content or other in content:
        fail(f"the about dialog's suffix is not {suffix.decode()!r}")
    print(f"{program}: PE32{'+' if bits == '64' else ''}, GUI, {len(imported)} system DLLs, "
          f"version {version}, manifest asInvoker for Windows 7 to 11 with Common Controls 6 "
          f"and long paths")


if __name__ == "__main__":
    main()
