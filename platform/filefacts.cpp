/*
 * Copies access rights, attributes, creation time and extra streams from an existing file to the
 * one that takes its place. On Windows the two public functions turn the paths into
 * extended-length ones and pass them to helpers, one for each kind of fact; on Linux only the mode
 * bits are carried over. No failure is reported: a helper that cannot query the old file returns
 * and leaves the new one as it is.
 */
#include "filefacts.h"

#ifdef _WIN32
#include "extendedpath.h"
#include "windowsapi.h"

#include <aclapi.h>
#include <io.h>

#include <array>
#include <string>
#else
#include <sys/stat.h>
#endif

namespace platform {

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

// A read-only file is never replaced; compression and encryption come with the folder.
constexpr DWORD keptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

constexpr DWORD shareWithEveryone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

void takeAttributesAndCreationTime(const std::wstring& replaced, HANDLE replacement) {
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if (!GetFileAttributesExW(replaced.c_str(), GetFileExInfoStandard, &facts))
        return;
    FILE_BASIC_INFO basic{}; // the times left at 0 stay as they are
    basic.CreationTime.LowPart = facts.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = static_cast<LONG>(facts.ftCreationTime.dwHighDateTime);
    const DWORD attributes = facts.dwFileAttributes & keptAttributes;
    // Windows reads 0 here as "leave the attributes alone", so an empty set has to be given as
    // NORMAL to clear what the new file got when it was made. A hidden, read-only file (0x3)
    // passes on 0x2; one that is only compressed (0x800) passes on NORMAL.
    basic.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(replacement, FileBasicInfo, &basic, sizeof basic);
}

// The file's own entries; those it inherits from its folder it gets from the same folder anew.
void takeAccessControlList(const std::wstring& replaced, HANDLE replacement) {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(replaced.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS)
        return;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    // A protected list takes no entries from the folder. The flag has to be passed on with the
    // list, or the new file would inherit entries that the old one had shut out.
    const bool isProtected = GetSecurityDescriptorControl(descriptor, &control, &revision) &&
                             (control & SE_DACL_PROTECTED) != 0;
    SetSecurityInfo(replacement, SE_FILE_OBJECT,
                    DACL_SECURITY_INFORMATION |
                        (isProtected ? PROTECTED_DACL_SECURITY_INFORMATION
                                     : UNPROTECTED_DACL_SECURITY_INFORMATION),
                    nullptr, nullptr, list, nullptr);
    // The list points into the descriptor, so the descriptor is freed only after the list has been
    // set, and the list is not freed itself.
    LocalFree(descriptor);
}

void copyStream(const std::wstring& from, const std::wstring& to) {
    const HANDLE source = CreateFileW(from.c_str(), GENERIC_READ, shareWithEveryone, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return;
    const HANDLE copy = CreateFileW(to.c_str(), GENERIC_WRITE, shareWithEveryone, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy != INVALID_HANDLE_VALUE) {
        std::array<char, 65536> buffer{};
        DWORD count = 0;
        DWORD written = 0;
        // The condition does all the work and ends at a count of 0 or at the first failure: 100000
        // bytes go over as 65536 and 34464, then a read of 0 stops the loop.
        while (
            ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) &&
            count > 0 && WriteFile(copy, buffer.data(), count, &written, nullptr)) {
        }
        CloseHandle(copy);
    }
    CloseHandle(source);
}

// Every stream but the file's content, "::$DATA"; a stream is named ":name:$DATA".
void takeAlternateStreams(const std::wstring& replaced, const std::wstring& replacement) {
    WIN32_FIND_STREAM_DATA stream{};
    const HANDLE search = FindFirstStreamW(replaced.c_str(), FindStreamInfoStandard, &stream, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    // The search call has already delivered the first stream, so the test for a next one comes
    // last.
    do {
        const std::wstring name = stream.cStreamName;
        if (name != L"::$DATA")
            copyStream(replaced + name, replacement + name);
    } while (FindNextStreamW(search, &stream));
    FindClose(search);
}

// The handle still belongs to the FILE, so callers must not close it.
HANDLE handleOf(std::FILE* file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

} // namespace

void takeAccessOf(const fs::path& replaced, std::FILE* replacement) {
    takeAccessControlList(extendedLengthPath(replaced), handleOf(replacement));
}

void takeFactsOf(const fs::path& replaced, const fs::path& replacement, std::FILE* open) {
    const std::wstring replacedPath = extendedLengthPath(replaced);
    takeAttributesAndCreationTime(replacedPath, handleOf(open));
    takeAlternateStreams(replacedPath, extendedLengthPath(replacement));
}

#else

void takeAccessOf(const fs::path& replaced, std::FILE* replacement) {
    struct stat status {};
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100640
    // becomes 0640. Unlike the mode given at creation, fchmod is not cut down by the umask.
    if (stat(replaced.c_str(), &status) == 0)
        fchmod(fileno(replacement), status.st_mode & 07777);
}

// Linux files have nothing else that a program keeps.
void takeFactsOf(const fs::path&, const fs::path&, std::FILE*) {}

#endif

} // namespace platform
