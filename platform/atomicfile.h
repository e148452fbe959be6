// Whole-file reading and writing, and appending to a log. Writing goes to a temporary file beside
// the target, which is flushed to disk and then renamed over it, so a crash leaves the old file or
// the new one. A name that is a symbolic link is written through: the file it points to is
// replaced, the link stays.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Raise FileError with a German message naming the file and the system's reason.
std::string readWholeFile(const std::filesystem::path& file);
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Copies a file over another (also atomically); returns false instead of raising.
bool copyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) noexcept;

// Adds bytes at the end of a file, which is made if missing (a log, never replaced); returns false
// instead of raising. A file that another program holds is waited for as a saved one is.
bool appendToFile(const std::filesystem::path& file, std::string_view bytes) noexcept;

// A path from UTF-8 text and back, the same on every system.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& path);
// A path as the messages show it: in UTF-8, with the system's own separators (Windows'
// backslashes also where a dialog gave forward slashes).
std::string shownPath(const std::filesystem::path& path);

} // namespace platform
