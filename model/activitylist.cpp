#include "activitylist.h"

#include "platform/errors.h"
#include "platform/inifile.h"

#include <string>

namespace {

constexpr const char* countSection = "Anzahl";
constexpr const char* countKey = "Anzahl";
constexpr const char* entrySection = "Taetigkeiten";

// A count beyond this cannot be a hand-made list; sizing the list for it would only exhaust
// the memory, so it is refused like a negative count.
constexpr std::int32_t largestCount = 100000;

std::string nameKey(int number) {
    return "Taetigkeit" + std::to_string(number);
}
std::string womanKey(int number) {
    return "Energie-Frau" + std::to_string(number);
}
std::string manKey(int number) {
    return "Energie-Mann" + std::to_string(number);
}

void readList(std::vector<Taetigkeitsrec>& liste, const platform::IniFile& file) {
    const std::int32_t count = file.readInteger(countSection, countKey, 0);
    if (count < 0 || count > largestCount)
        throw platform::RangeError();
    std::vector<Taetigkeitsrec> fromFile(static_cast<std::size_t>(count));
    for (int number = 1; number <= count; ++number) {
        Taetigkeitsrec& entry = fromFile[static_cast<std::size_t>(number - 1)];
        entry.Taetigkeit = file.readString(entrySection, nameKey(number), "");
        entry.Energiew = file.readFloat(entrySection, womanKey(number), 0);
        entry.Energiem = file.readFloat(entrySection, manKey(number), 0);
    }
    liste = std::move(fromFile);
}

void createFile(const std::filesystem::path& path) {
    platform::IniFile file(path);
    file.writeInteger(countSection, countKey, static_cast<std::int32_t>(Taetigkeitstabelle.size()));
    int number = 1;
    for (const BuiltinActivity& activity : Taetigkeitstabelle) {
        file.writeString(entrySection, nameKey(number), activity.Taetigkeit);
        file.writeFloat(entrySection, womanKey(number), activity.Energiew);
        file.writeFloat(entrySection, manKey(number), activity.Energiem);
        ++number;
    }
    file.updateFile();
}

} // namespace

std::vector<Taetigkeitsrec> builtinActivities() {
    std::vector<Taetigkeitsrec> activities;
    activities.reserve(Taetigkeitstabelle.size());
    for (const BuiltinActivity& activity : Taetigkeitstabelle)
        activities.push_back({activity.Taetigkeit, activity.Energiew, activity.Energiem});
    return activities;
}

void buildTaetigkeitsliste(std::vector<Taetigkeitsrec>& liste,
                           const std::filesystem::path& settingsFolder) {
    liste = builtinActivities();
    const std::filesystem::path path = settingsFolder / activityFileName;
    std::error_code error;
    if (std::filesystem::exists(path, error))
        readList(liste, platform::IniFile(path));
    else
        createFile(path);
}
