#include "runningmark.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#ifdef _WIN32
#include "windowsapi.h"

#include <sddl.h>

#include <memory>
#include <vector>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace platform {

namespace {

// FNV-1a of the folder's path: the same in every build of the program, so that two builds
// running at once on one folder see each other's marks.
std::string folderHash(const std::filesystem::path& folder) {
    std::uint64_t hash = 14695981039346656037u;
    for (const unsigned char byte : folder.lexically_normal().generic_u8string()) {
        hash ^= byte;
        hash *= 1099511628211u;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

#ifdef _WIN32
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The SID of the user that this process runs as, in its string form ("S-1-5-21-…").
std::wstring userSid() {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken))
        return {};
    const UniqueHandle token(rawToken);
    DWORD size = 0;
    GetTokenInformation(rawToken, TokenUser, nullptr, 0, &size);
    if (size == 0)
        return {};
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(rawToken, TokenUser, buffer.data(), size, &size))
        return {};
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(user->User.Sid, &text))
        return {};
    std::wstring sid(text);
    LocalFree(text);
    return sid;
}

} // namespace

std::wstring runningMarkName() {
    const std::wstring sid = userSid();
    return sid.empty() ? std::wstring() : L"Local\\Brennwerk-Running-" + sid;
}

bool markProgramRunning() {
    const std::wstring name = runningMarkName();
    if (name.empty())
        return false;
    // Never closed: the mark lasts exactly as long as the process.
    return CreateMutexW(nullptr, FALSE, name.c_str()) != nullptr;
}
bool claimCopyMark(const std::filesystem::path& folder, int number) {
    const std::wstring sid = userSid();
    if (sid.empty())
        return false;
    const std::string hash = folderHash(folder) + "-" + std::to_string(number);
    const std::wstring name =
        L"Local\\Brennwerk-Copy-" + sid + L"-" + std::wstring(hash.begin(), hash.end());
    HANDLE mark = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mark == nullptr)
        return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mark);
        return false;
    }
    return true; // never closed: held as long as the process
}
#else
std::wstring runningMarkName() {
    return {};
}

bool markProgramRunning() {
    return false;
}

// The socket's name is taken as long as the socket is open, which the system ends with the
// process; the name is in no folder, so nothing is left behind.
bool claimCopyMark(const std::filesystem::path& folder, int number) {
    const std::string name = "brennwerk-copy-" + std::to_string(getuid()) + "-" +
                             folderHash(folder) + "-" + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + 1, name.data(), name.size()); // abstract: a leading NUL
    const int mark = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mark < 0)
        return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(mark, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(mark);
        return false;
    }
    return true; // never closed: held as long as the process
}
#endif

} // namespace platform
