// The running program's file version (major.minor.release.build) and its two readings: the text
// of the about dialog and the number the update check compares with the server's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct FileVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// Windows: the version resource of the program file (1.0.0.0 when the resource lacks its fixed
// part); elsewhere the version compiled in from the build. Empty when the program file has no
// readable version resource.
std::optional<FileVersion> programFileVersion();

// Where programFileVersion() takes the version from. Tests put their own source in to reach any
// version and a program without a version resource; an empty source restores the program's own.
// Returns the previous source (empty while the program's own is in use).
using VersionSource = std::function<std::optional<FileVersion>()>;
VersionSource setVersionSource(VersionSource source);

// "1.1.5124 Build: 19753" for 1.1.5124.19753.
std::string versionText(const FileVersion& version);

// major + minor / 100: 1.1 gives 1.01, 1.10 gives 1.1, 1.100 gives 2.0.
double versionNumber(const FileVersion& version);

} // namespace platform
