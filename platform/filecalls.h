// The few file system calls that saving and reading a whole file need, each with the system's
// own error. On Windows they take paths of any length (through the extended-length form) and
// share their files with other programs; a file that another program holds is waited for.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

enum class FileAccess { read, update, append };

// Appending makes a missing file.
FileHandle openFile(const std::filesystem::path& file, FileAccess access, std::error_code& error);
// Opens a file for writing that did not exist before; fails with file_exists if it does.
FileHandle createNewFile(const std::filesystem::path& file, std::error_code& error);
std::error_code renameOver(const std::filesystem::path& from, const std::filesystem::path& to);
std::error_code removeFile(const std::filesystem::path& file);
// Makes the folder with its missing parents.
std::error_code createFolders(const std::filesystem::path& folder);
// The entries of a folder; an unreadable folder has none.
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder);
// False also when the system cannot tell.
bool pathExists(const std::filesystem::path& file);
// True only when the system says that there is nothing of that name.
bool isMissing(const std::filesystem::path& file);
bool isRegularFile(const std::filesystem::path& file);
bool isReadOnlyFile(const std::filesystem::path& file);
// False for a file that is missing or cannot be asked; a time ahead of the clock counts as recent.
bool writtenWithin(const std::filesystem::path& file, std::chrono::seconds span);
// The size of an open file, empty when the system cannot tell it.
std::optional<std::uintmax_t> sizeOf(std::FILE* file);
#ifdef _WIN32
// The file that a name leads to through every symbolic link, as the system names it once open;
// the name itself for a file that cannot be opened.
std::filesystem::path finalPathOf(const std::filesystem::path& file);
#endif

// One name in a folder takes at most 255 characters (bytes on Linux, UTF-16 units on Windows).
constexpr std::size_t longestName = 255;
// Windows names a name that is too long a missing file; the saves say what it is.
bool isNameTooLong(const std::filesystem::path& file);
// Windows refuses names with \ / : * ? " < > | in them.
bool isInvalidName(std::error_code error);

// Windows refuses a file that another program (a word processor, a virus scanner, an indexer, a
// sync client) holds open without sharing it; such a hold usually ends soon.
bool isHeldByAnotherProgram(std::error_code error);
// Repeats a call that met a held file, pausing between the attempts, for about a second in all.
std::error_code retriedWhileHeld(const std::function<std::error_code()>& call);

} // namespace platform
