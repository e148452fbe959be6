// The per-user folder of the program's files: <application data>/Ostrilo/<program name>/.
#pragma once

#include <filesystem>

namespace platform {

// The running program's file (Linux: /proc/self/exe; Windows: the module file name).
std::filesystem::path programFilePath();

// The user's application-data folder: Windows the shell's roaming application data
// (FOLDERID_RoamingAppData, the folder of CSIDL_APPDATA), elsewhere $XDG_CONFIG_HOME or
// ~/.config. Empty when it cannot be found.
std::filesystem::path applicationDataFolder();

// <appData>/Ostrilo/<stem of programFile>/ with a trailing separator; with an empty appData
// the Ostrilo folder lies at the root of the current drive.
std::filesystem::path settingsFolderFor(const std::filesystem::path& appData,
                                        const std::filesystem::path& programFile);

// Determines the folder once at start and creates it with missing parents (a failure shows
// only when a file is written into it). SettingsFolder() is valid after that.
void initSettingsFolder(const std::filesystem::path& programFile = programFilePath());
const std::filesystem::path& SettingsFolder();

} // namespace platform
