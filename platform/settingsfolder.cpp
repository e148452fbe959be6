#include "settingsfolder.h"

#include "filecalls.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include "windowsapi.h"

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#else
#include <cstdlib>
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& computedSettingsFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

// The folder Ostrilo lies at the root of the current drive when there is no application data.
fs::path rootOfCurrentDrive() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? fs::path("/") : current.root_path();
}

#ifndef _WIN32
fs::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
}
#endif

} // namespace

#ifdef _WIN32
fs::path programFilePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(2 * buffer.size()); // the name was cut off
    }
}

// The known-folder call gives a folder of any length (the older ones stop at 260 characters, so
// a redirected folder deep down on a server would be lost).
fs::path applicationDataFolder() {
    PWSTR folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder);
    fs::path found = SUCCEEDED(result) && folder != nullptr ? fs::path(folder) : fs::path();
    CoTaskMemFree(folder);
    return found;
}
#else
fs::path programFilePath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

// The XDG base directory rules: a relative XDG_CONFIG_HOME is to be ignored.
fs::path applicationDataFolder() {
    const fs::path configHome = environmentPath("XDG_CONFIG_HOME");
    if (configHome.is_absolute())
        return configHome;
    const fs::path home = environmentPath("HOME");
    return home.empty() ? fs::path() : home / ".config";
}
#endif

fs::path settingsFolderFor(const fs::path& appData, const fs::path& programFile) {
    const fs::path base = appData.empty() ? rootOfCurrentDrive() : appData;
    return base / "Ostrilo" / programFile.stem() / "";
}

void initSettingsFolder(const fs::path& programFile) {
    fs::path folder = settingsFolderFor(applicationDataFolder(), programFile);
    createFolders(folder); // a failure shows only when a file is written into the folder
    computedSettingsFolder() = std::move(folder);
}

const fs::path& SettingsFolder() {
    const std::optional<fs::path>& folder = computedSettingsFolder();
    if (!folder)
        throw std::logic_error("SettingsFolder() before initSettingsFolder()");
    return *folder;
}

} // namespace platform
