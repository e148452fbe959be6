#include "activitylist.h"

#include "platform/errors.h"
#include "platform/filecalls.h"
#include "platform/inifile.h"
#include "platform/inilines.h"
#include "platform/nameindex.h"
#include "platform/numparse.h"
#include "platform/textfile.h"
#include "platform/vectorstate.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr const char* countSection = "Anzahl";
constexpr const char* countKey = "Anzahl";
constexpr const char* entrySection = "Taetigkeiten";

// A count beyond this cannot be a hand-made list; sizing the list for it would only exhaust
// the memory, so it is refused like a negative count.
constexpr std::int32_t largestCount = 100000;

// The fields of an activity, each under a key of its own: the stem followed by the activity's
// number, "Taetigkeit12" and the like.
enum Field : std::size_t { nameField, womanField, manField, fieldCount };
constexpr std::array<std::string_view, fieldCount> keyStems = {"Taetigkeit", "Energie-Frau",
                                                               "Energie-Mann"};

// The keys of an entry, built in buffers that each next number reuses (a list of 100,000 entries
// has 300,000 keys).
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
    std::string_view name() const { return keys_[nameField].text; }
    std::string_view woman() const { return keys_[womanField].text; }
    std::string_view man() const { return keys_[manField].text; }

private:
    struct Key {
        explicit Key(std::string_view stem) : text(stem), stemLength(stem.size()) {}
        std::string text;
        std::size_t stemLength;
    };
    std::array<Key, fieldCount> keys_{Key(keyStems[nameField]), Key(keyStems[womanField]),
                                      Key(keyStems[manField])};
};

// Where a key of the list puts its value: a field of the activity of that number.
struct EntryKey {
    Field field;
    std::size_t number;
};

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// The field and number that a key names ("Taetigkeit12", "ENERGIE-FRAU3"): the digits at its
// end write the number as the list's keys do (without leading zero, at most the largest count),
// the stem before them is matched as every name in the file is, without regard to case. None for
// any other key.
std::optional<EntryKey> entryKey(std::string_view key) {
    constexpr std::size_t largestDigits = 6; // those of the largest count
    std::size_t stemLength = key.size();
    std::size_t number = 0;
    for (std::size_t place = 1; stemLength > 0 && isDigit(key[stemLength - 1]); place *= 10) {
        if (key.size() - stemLength == largestDigits)
            return std::nullopt;
        --stemLength;
        number += place * static_cast<std::size_t>(key[stemLength] - '0');
    }
    const bool writtenAsKeys = stemLength < key.size() && key[stemLength] != '0';
    if (!writtenAsKeys || number > static_cast<std::size_t>(largestCount))
        return std::nullopt;
    const std::string_view stem = key.substr(0, stemLength);
    for (std::size_t field = 0; field < fieldCount; ++field) {
        if (platform::sameName(stem, keyStems[field]))
            return EntryKey{static_cast<Field>(field), number};
    }
    return std::nullopt;
}

// The user's list, built in one pass over the file's lines: each entry's value goes straight to
// its activity, and of keys that appear twice the first counts, as in any of the program's INI
// files. Sections that appear twice continue the first.
class ListReading {
public:
    void read(std::string_view text) {
        // Every entry switches between AVX and SSE code (see clearUpperVectorHalves).
        platform::clearUpperVectorHalves();
        platform::IniLines lines(text);
        Section section = Section::other;
        for (platform::IniLine line; lines.next(line);) {
            if (line.opensSection)
                section = sectionNamed(line.name);
            else if (section == Section::count)
                readCount(line.name, line.value);
            else if (section == Section::entries)
                readEntry(line.name, line.value);
        }
    }

    // The list as long as the count says: entries that the file lacks are empty.
    std::vector<Taetigkeitsrec> list() && {
        activities_.resize(static_cast<std::size_t>(count_.value_or(0)));
        activities_.shrink_to_fit(); // when entries came before a smaller count
        return std::move(activities_);
    }

private:
    enum class Section { other, count, entries };

    static Section sectionNamed(std::string_view name) {
        if (platform::sameName(name, countSection))
            return Section::count;
        return platform::sameName(name, entrySection) ? Section::entries : Section::other;
    }

    // The first count in the file counts; one out of range fails the whole list at once.
    void readCount(std::string_view key, std::string_view value) {
        if (count_ || !platform::sameName(key, countKey))
            return;
        count_ = platform::tryStrToInt(value).value_or(0);
        if (*count_ < 0 || *count_ > largestCount)
            throw platform::RangeError();
        const auto length = static_cast<std::size_t>(*count_);
        activities_.resize(length);
        found_.resize(length);
    }

    void readEntry(std::string_view key, std::string_view value) {
        const std::optional<EntryKey> entry = entryKey(key);
        if (!entry || (count_ && entry->number > static_cast<std::size_t>(*count_)))
            return;
        const std::size_t index = entry->number - 1;
        if (index >= activities_.size()) {
            activities_.resize(index + 1);
            found_.resize(index + 1);
        }
        const auto fieldBit = static_cast<std::uint8_t>(1u << entry->field);
        if ((found_[index] & fieldBit) != 0)
            return;
        found_[index] |= fieldBit;
        Taetigkeitsrec& activity = activities_[index];
        if (entry->field == nameField)
            activity.Taetigkeit = value;
        else
            (entry->field == womanField ? activity.Energiew : activity.Energiem) =
                platform::tryStrToFloat(value).value_or(0);
    }

    std::optional<std::int32_t> count_;
    std::vector<Taetigkeitsrec> activities_; // by number, as far as the file has numbers
    std::vector<std::uint8_t> found_;        // a bit for each field that the file has given
};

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
    if (platform::pathExists(path)) {
        ListReading reading;
        reading.read(platform::readTextFile(path).text);
        liste = std::move(reading).list();
    } else {
        createFile(path);
    }
}
