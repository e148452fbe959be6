#include "extendedpath.h"

#ifdef _WIN32
#include "windowsapi.h"

namespace platform {

namespace {

constexpr std::wstring_view extendedPrefix = L"\\\\?\\";
constexpr std::wstring_view devicePrefix = L"\\\\.\\";
constexpr std::wstring_view uncPrefix = L"\\\\";
constexpr std::wstring_view extendedUncPrefix = L"\\\\?\\UNC\\";

bool isInSystemForm(std::wstring_view path) {
    return path.starts_with(extendedPrefix) || path.starts_with(devicePrefix);
}

// The system's own resolution: relative to the current folder, "/" to "\", "." and ".." gone.
std::wstring fullPathOf(const std::wstring& path) {
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    if (full.empty())
        return path;
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    return full;
}

} // namespace

std::wstring extendedLengthForm(std::wstring_view fullPath) {
    if (isInSystemForm(fullPath))
        return std::wstring(fullPath);
    if (fullPath.starts_with(uncPrefix))
        return std::wstring(extendedUncPrefix).append(fullPath.substr(uncPrefix.size()));
    return std::wstring(extendedPrefix).append(fullPath);
}

std::wstring ordinaryForm(std::wstring_view extendedPath) {
    if (extendedPath.starts_with(extendedUncPrefix))
        return std::wstring(uncPrefix).append(extendedPath.substr(extendedUncPrefix.size()));
    if (extendedPath.starts_with(extendedPrefix))
        return std::wstring(extendedPath.substr(extendedPrefix.size()));
    return std::wstring(extendedPath);
}

std::wstring extendedLengthPath(const std::filesystem::path& path) {
    const std::wstring& given = path.native();
    if (given.empty() || isInSystemForm(given))
        return given;
    return extendedLengthForm(fullPathOf(given));
}

} // namespace platform
#endif
