#include "runningmark.h"

#ifdef _WIN32
#include "windowsapi.h"

#include <sddl.h>

#include <memory>
#include <vector>
#endif

namespace platform {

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
#else
std::wstring runningMarkName() {
    return {};
}

bool markProgramRunning() {
    return false;
}
#endif

} // namespace platform
