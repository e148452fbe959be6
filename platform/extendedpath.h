// Windows: the form of a path that the system's file calls take at any length, "\\?\C:\…" or
// "\\?\UNC\server\share\…" (without it they stop at 260 characters). The system takes this form
// literally, so it is absolute, with backslashes and without "." or "..".
#pragma once

#ifdef _WIN32
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

std::wstring extendedLengthPath(const std::filesystem::path& path);
// The same for a path that is absolute and normalized already.
std::wstring extendedLengthForm(std::wstring_view fullPath);
// Back from that form to the one the user knows, "C:\…" or "\\server\share\…".
std::wstring ordinaryForm(std::wstring_view extendedPath);

} // namespace platform
#endif
