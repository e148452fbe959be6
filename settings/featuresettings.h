// The settings of the program's features beyond the main window's controls (the folder of the
// day files, the result window's pictures). Each feature keeps its keys in a section of its own
// after the windows' sections. A value set during the run is written with the next save of the
// settings file, so a user who never sets one keeps the file as it was.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class IniFile;
}

// The value set in this run, else the one in the settings file, else the fallback. The file is
// read at the first call, not at start-up; a file that cannot be read gives the fallbacks.
std::string FeatureSetting(std::string_view section, std::string_view key,
                           std::string_view fallback);
void SetFeatureSetting(std::string_view section, std::string_view key, std::string_view value);
// Whether a feature set a value in this run, which the next save writes.
bool FeatureSettingsSetInThisRun();

// Puts the values set in this run into the file's content (the save of the form state does this
// right before it writes the file).
void WriteFeatureSettings(platform::IniFile& ini);
