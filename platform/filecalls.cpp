#include "filecalls.h"

#include <cerrno>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include "extendedpath.h"
#include "windowsapi.h"

#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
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

bool isRegularFileWith(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool isFolder(const fs::path& folder) {
    const DWORD attributes = GetFileAttributesW(extendedLengthPath(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Replacing a file that is open elsewhere is refused as denied access, whatever the sharing of
// the one who holds it: even an indexer or a sync client that shares reading, writing and
// deleting keeps it from being replaced while it has it open. Such a file is held if it cannot
// be opened for deleting, or if it can but is a writable file all the same (what else refuses
// the replacement then is another program's handle on it).
bool isHeldTarget(const fs::path& file) {
    const HANDLE probe = openHandle(file, DELETE, OPEN_EXISTING);
    if (probe == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return isRegularFile(file) && !isReadOnlyFile(file);
}

// 100-nanosecond steps since 1601, the unit of Windows' file times.
std::int64_t ticksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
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
    // It takes on the access control list of the file it replaces (filefacts.h).
    return streamOf(openHandle(file, GENERIC_WRITE | WRITE_DAC, CREATE_NEW), _O_WRONLY | _O_BINARY,
                    "wb", error);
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

std::error_code createFolders(const fs::path& folder) {
    if (folder.empty() || isFolder(folder))
        return {};
    const fs::path parent = folder.parent_path();
    if (parent != folder) {
        if (const std::error_code error = createFolders(parent))
            return error;
    }
    if (CreateDirectoryW(extendedLengthPath(folder).c_str(), nullptr) ||
        GetLastError() == ERROR_ALREADY_EXISTS)
        return {};
    return lastWindowsError();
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

bool pathExists(const fs::path& file) {
    return GetFileAttributesW(extendedLengthPath(file).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isMissing(const fs::path& file) {
    if (pathExists(file))
        return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool isRegularFile(const fs::path& file) {
    return isRegularFileWith(GetFileAttributesW(extendedLengthPath(file).c_str()));
}

bool isReadOnlyFile(const fs::path& file) {
    const DWORD attributes = GetFileAttributesW(extendedLengthPath(file).c_str());
    return isRegularFileWith(attributes) && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool writtenWithin(const fs::path& file, std::chrono::seconds span) {
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if (!GetFileAttributesExW(extendedLengthPath(file).c_str(), GetFileExInfoStandard, &facts))
        return false;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    constexpr std::int64_t ticksPerSecond = 10'000'000;
    return ticksOf(now) - ticksOf(facts.ftLastWriteTime) < span.count() * ticksPerSecond;
}

std::optional<std::uintmax_t> sizeOf(std::FILE* file) {
    const __int64 size = _filelengthi64(_fileno(file));
    if (size < 0)
        return std::nullopt;
    return static_cast<std::uintmax_t>(size);
}

fs::path finalPathOf(const fs::path& file) {
    const std::wstring given = extendedLengthPath(file);
    const HANDLE handle = CreateFileW(given.c_str(), FILE_READ_ATTRIBUTES, shareWithEveryone,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return file;
    std::wstring final(GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED), L'\0');
    const DWORD length = final.empty() ? 0
                                       : GetFinalPathNameByHandleW(handle, final.data(),
                                                                   static_cast<DWORD>(final.size()),
                                                                   FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    if (length == 0 || length >= final.size())
        return file;
    final.resize(length);
    // The same file under the name given (in other letter case, say): no link on the way.
    if (CompareStringOrdinal(given.c_str(), static_cast<int>(given.size()), final.c_str(),
                             static_cast<int>(final.size()), TRUE) == CSTR_EQUAL)
        return file;
    return ordinaryForm(final);
}

bool isInvalidName(std::error_code error) {
    return error.category() == std::system_category() &&
           (error.value() == ERROR_INVALID_NAME || error.value() == ERROR_BAD_PATHNAME);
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

std::error_code createFolders(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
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

bool pathExists(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

bool isMissing(const fs::path& file) {
    std::error_code ignored;
    return fs::status(file, ignored).type() == fs::file_type::not_found;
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

bool writtenWithin(const fs::path& file, std::chrono::seconds span) {
    struct stat facts {};
    if (stat(file.c_str(), &facts) != 0)
        return false;
    const auto written = std::chrono::system_clock::from_time_t(facts.st_mtim.tv_sec) +
                         std::chrono::nanoseconds(facts.st_mtim.tv_nsec);
    return std::chrono::system_clock::now() - written < span;
}

std::optional<std::uintmax_t> sizeOf(std::FILE* file) {
    struct stat facts {};
    if (fstat(fileno(file), &facts) != 0)
        return std::nullopt;
    return static_cast<std::uintmax_t>(facts.st_size);
}

// Every name without "/" and NUL is valid here.
bool isInvalidName(std::error_code) {
    return false;
}

// Other programs cannot lock a file against renaming or replacing here.
bool isHeldByAnotherProgram(std::error_code) {
    return false;
}

#endif

bool isNameTooLong(const fs::path& file) {
    return file.filename().native().size() > longestName;
}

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
