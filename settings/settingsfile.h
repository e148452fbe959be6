// Where the form state store keeps its file: in the settings folder, named after the program
// file, with a backup of the same name ending in ".bak".
#pragma once

#include <filesystem>

// The folder followed by the program file's name with the extension ".ini" (a name without
// extension gets ".ini" appended).
std::filesystem::path settingsFileFor(const std::filesystem::path& folder,
                                      const std::filesystem::path& programFile);
// The settings file with the extension ".bak", in the same folder.
std::filesystem::path backupFileOf(const std::filesystem::path& settingsFile);

// Computes SettingsFile from the settings folder and the running program's file; the program
// does this once at start, right after the settings folder has been determined.
void initSettingsFile();
// The settings file for the whole run. Windows created without the program's start-up (in tests)
// have it computed on first use.
const std::filesystem::path& SettingsFile();
