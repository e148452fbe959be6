/*
 * Derives the INI path and its backup from plain paths; the computed path stays in a
 * function-local static that SettingsFile fills on first use.
 */
#include "settingsfile.h"

#include "platform/settingsfolder.h"

#include <optional>

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& computedSettingsFile() {
    static std::optional<fs::path> file;
    return file;
}

} // namespace

fs::path settingsFileFor(const fs::path& folder, const fs::path& programFile) {
    return folder / programFile.filename().replace_extension(".ini");
}

fs::path backupFileOf(const fs::path& settingsFile) {
    return fs::path(settingsFile).replace_extension(".bak");
}

void initSettingsFile() {
    computedSettingsFile() =
        settingsFileFor(platform::SettingsFolder(), platform::programFilePath());
}

const fs::path& SettingsFile() {
    if (!computedSettingsFile())
        initSettingsFile();
    // The reference points into the static, so a later initSettingsFile changes the path behind
    // it.
    return *computedSettingsFile();
}
