#include "activitylist.h"

#include "platform/errors.h"
#include "platform/inifile.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

constexpr const char* countSection = "Anzahl";
constexpr const char* countKey = "Anzahl";
constexpr const char* entrySection = "Taetigkeiten";

// A count beyond this cannot be a hand-made list; sizing the list for it would only exhaust
// the memory, so it is refused like a negative count.
constexpr std::int32_t largestCount = 100000;

// The keys of an entry, "Taetigkeit12" and the like, built in buffers that each next number
// reuses (a list of 100,000 entries has 300,000 keys).
class EntryKeys {
public:
    // Makes the keys of this number; the views stay valid until the next call.
    void number(int number) {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        const std::string_view written(digits, static_cast<std::size_t>(end - digits));
        for (Key& key : keys_) {
            key.text.resize(key.stemLength);
            key.text += written;
        }
    }
    std::string_view name() const { return keys_[0].text; }
    std::string_view woman() const { return keys_[1].text; }
    std::string_view man() const { return keys_[2].text; }

private:
    struct Key {
        explicit Key(std::string_view stem) : text(stem), stemLength(stem.size()) {}
        std::string text;
        std::size_t stemLength;
    };
    std::array<Key, 3> keys_{Key("Taetigkeit"), Key("Energie-Frau"), Key("Energie-Mann")};
};

void readList(std::vector<Taetigkeitsrec>& liste, const platform::IniFile& file) {
    const std::int32_t count = file.readInteger(countSection, countKey, 0);
    if (count < 0 || count > largestCount)
        throw platform::RangeError();
    std::vector<Taetigkeitsrec> fromFile(static_cast<std::size_t>(count));
    const platform::IniFile::SectionReader entries = file.section(entrySection);
    EntryKeys keys;
    for (int number = 1; number <= count; ++number) {
        Taetigkeitsrec& entry = fromFile[static_cast<std::size_t>(number - 1)];
        keys.number(number);
        entry.Taetigkeit = entries.readString(keys.name(), "");
        entry.Energiew = entries.readFloat(keys.woman(), 0);
        entry.Energiem = entries.readFloat(keys.man(), 0);
    }
    liste = std::move(fromFile);
}

void createFile(const std::filesystem::path& path) {
    platform::IniFile file(path);
    file.writeInteger(countSection, countKey, static_cast<std::int32_t>(Taetigkeitstabelle.size()));
    EntryKeys keys;
    int number = 1;
    for (const BuiltinActivity& activity : Taetigkeitstabelle) {
        keys.number(number);
        file.writeString(entrySection, keys.name(), activity.Taetigkeit);
        file.writeFloat(entrySection, keys.woman(), activity.Energiew);
        file.writeFloat(entrySection, keys.man(), activity.Energiem);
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
