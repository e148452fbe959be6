#include "filecalls.h"

#include <cerrno>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include "extendedpath.h"
#include "windowsapi.h"

#include <fcntl.h>
#include <io.h>
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

std::error_code lastErrno() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

#ifdef _WIN32

namespace {

std::error_code lastWindowsError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// Shared like the files of other programs: readers, writers and renamers elsewhere are not
// locked out while this program has a file open.
constexpr DWORD shareWithEveryone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openHandle(const fs::path& file, DWORD access, DWORD disposition) {
    return CreateFileW(extendedLengthPath(file).c_str(), access, shareWithEveryone, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The handle becomes a C stream, which closes it.
FileHandle streamOf(HANDLE handle, int flags, const char* mode, std::error_code& error) {
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastWindowsError();
        return nullptr;
    }
    errno = 0;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (descriptor == -1) {
        error = lastErrno();
        CloseHandle(handle);
        return nullptr;
    }
    FileHandle stream(_fdopen(descriptor, mode));
    if (!stream) {
        error = lastErrno();
        _close(descriptor);
    }
    return stream;
}

// Replacing a file that is open elsewhere is refused as denied access, whatever the sharing of
// the one who holds it; it is a held file if it cannot be opened for deleting either.
bool isHeldTarget(const fs::path& file) {
    const HANDLE probe = openHandle(file, DELETE, OPEN_EXISTING);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

bool isRegularFileWith(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

} // namespace

FileHandle openFile(const fs::path& file, FileAccess access, std::error_code& error) {
    switch (access) {
    case FileAccess::read:
        return streamOf(openHandle(file, GENERIC_READ, OPEN_EXISTING), _O_RDONLY | _O_BINARY, "rb",
                        error);
    case FileAccess::update:
        return streamOf(openHandle(file, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING), _O_BINARY,
                        "r+b", error);
    case FileAccess::append:
        return streamOf(openHandle(file, FILE_APPEND_DATA, OPEN_ALWAYS),
                        _O_WRONLY | _O_APPEND | _O_BINARY, "ab", error);
    }
    return nullptr;
}

FileHandle createNewFile(const fs::path& file, std::error_code& error) {
    return streamOf(openHandle(file, GENERIC_WRITE, CREATE_NEW), _O_WRONLY | _O_BINARY, "wb",
                    error);
}

std::error_code renameOver(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(extendedLengthPath(from).c_str(), extendedLengthPath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    const std::error_code error = lastWindowsError();
    if (error.value() == ERROR_ACCESS_DENIED && isHeldTarget(to))
        return {ERROR_SHARING_VIOLATION, std::system_category()};
    return error;
}

std::error_code removeFile(const fs::path& file) {
    if (!DeleteFileW(extendedLengthPath(file).c_str()))
        return lastWindowsError();
    return {};
}

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    const std::wstring pattern = extendedLengthPath(folder.empty() ? fs::path(".") : folder);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW((pattern + L"\\*").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back(folder / name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

bool isRegularFile(const fs::path& file) {
    return isRegularFileWith(GetFileAttributesW(extendedLengthPath(file).c_str()));
}

bool isReadOnlyFile(const fs::path& file) {
    const DWORD attributes = GetFileAttributesW(extendedLengthPath(file).c_str());
    return isRegularFileWith(attributes) && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool isHeldByAnotherProgram(std::error_code error) {
    return error.category() == std::system_category() &&
           (error.value() == ERROR_SHARING_VIOLATION || error.value() == ERROR_LOCK_VIOLATION);
}

#else

FileHandle openFile(const fs::path& file, FileAccess access, std::error_code& error) {
    const char* const modes[] = {"rb", "r+b", "ab"};
    errno = 0;
    FileHandle handle(std::fopen(file.c_str(), modes[static_cast<int>(access)]));
    if (!handle)
        error = lastErrno();
    return handle;
}

FileHandle createNewFile(const fs::path& file, std::error_code& error) {
    errno = 0;
    FileHandle handle(std::fopen(file.c_str(), "wbx"));
    if (!handle)
        error = lastErrno();
    return handle;
}

std::error_code renameOver(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

std::error_code removeFile(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    return error;
}

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    return entries;
}

bool isRegularFile(const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

bool isReadOnlyFile(const fs::path& file) {
    std::error_code ignored;
    const fs::file_status status = fs::status(file, ignored);
    return fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Other programs cannot lock a file against renaming or replacing here.
bool isHeldByAnotherProgram(std::error_code) {
    return false;
}

#endif

std::error_code retriedWhileHeld(const std::function<std::error_code()>& call) {
    using namespace std::chrono_literals;
    constexpr auto patience = 1s;
    constexpr auto pause = 50ms;
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    std::error_code error = call();
    while (isHeldByAnotherProgram(error) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(pause);
        error = call();
    }
    return error;
}

} // namespace platform
