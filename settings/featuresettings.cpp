#include "featuresettings.h"

#include "settingsfile.h"

#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/nameindex.h"

#include <optional>
#include <vector>

namespace {

struct Setting {
    std::string section;
    std::string key;
    std::string value;
};

// The values set in this run (section and key names match without regard to case, as in the
// file), in the order they were first set.
std::vector<Setting>& setInThisRun() {
    static std::vector<Setting> settings;
    return settings;
}

// The settings file as it was when a feature first asked; empty when it could not be read.
const std::optional<platform::IniFile>& fileAtFirstUse() {
    static const std::optional<platform::IniFile> file = []() -> std::optional<platform::IniFile> {
        try {
            return platform::IniFile(SettingsFile());
        } catch (const platform::FileError&) {
            return std::nullopt;
        }
    }();
    return file;
}

Setting* findSet(std::string_view section, std::string_view key) {
    for (Setting& setting : setInThisRun()) {
        if (platform::sameName(setting.section, section) && platform::sameName(setting.key, key))
            return &setting;
    }
    return nullptr;
}

} // namespace

std::string FeatureSetting(std::string_view section, std::string_view key,
                           std::string_view fallback) {
    if (const Setting* setting = findSet(section, key))
        return setting->value;
    if (const auto& file = fileAtFirstUse())
        return file->readString(section, key, fallback);
    return std::string(fallback);
}

void SetFeatureSetting(std::string_view section, std::string_view key, std::string_view value) {
    if (Setting* setting = findSet(section, key))
        setting->value = value;
    else
        setInThisRun().push_back({std::string(section), std::string(key), std::string(value)});
}

bool FeatureSettingsSetInThisRun() {
    return !setInThisRun().empty();
}

void WriteFeatureSettings(platform::IniFile& ini) {
    for (const Setting& setting : setInThisRun())
        ini.writeString(setting.section, setting.key, setting.value);
}
