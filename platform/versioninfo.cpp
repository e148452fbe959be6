/*
 * Supplies the program's version and its readings as text and number. A source set by
 * setVersionSource() comes first; without one, Windows reads the program file's version resource
 * in steps (size, block, fixed part), and other systems use the build's constants.
 */
#include "versioninfo.h"

#include <buildconfig.h>

#include <utility>

#ifdef _WIN32
#include "windowsapi.h"

#include "settingsfolder.h"

#include <vector>
#endif

namespace platform {

namespace {

VersionSource& replacedSource() {
    static VersionSource source;
    return source;
}

#ifdef _WIN32
std::optional<FileVersion> ownVersion() {
    const std::wstring file = programFilePath().wstring();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return std::nullopt;
    // VerQueryValueW sets this to a place inside block, not to a copy, so block must outlive the
    // reads below.
    void* fixedPart = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &fixedPart, &length) || fixedPart == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO))
        return FileVersion{1, 0, 0, 0};
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(fixedPart);
    // Each DWORD packs two parts: 0x00010002 in dwFileVersionMS is major 1, minor 2.
    return FileVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                       HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}
#else
std::optional<FileVersion> ownVersion() {
    return FileVersion{buildconfig::versionMajor, buildconfig::versionMinor,
                       buildconfig::versionRelease, buildconfig::versionBuild};
}
#endif

} // namespace

std::optional<FileVersion> programFileVersion() {
    const VersionSource& source = replacedSource();
    return source ? source() : ownVersion();
}

VersionSource setVersionSource(VersionSource source) {
    // Handing back the old source lets a caller restore it later.
    return std::exchange(replacedSource(), std::move(source));
}

std::string versionText(const FileVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.release) + " Build: " + std::to_string(version.build);
}

double versionNumber(const FileVersion& version) {
    // The divisor must be floating point: integer division would drop the minor version below 100.
    return version.major + version.minor / 100.0;
}

} // namespace platform
