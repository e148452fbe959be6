#include "dayfile.h"

#include "platform/atomicfile.h"
#include "platform/filecalls.h"
#include "platform/inifile.h"
#include "platform/nameindex.h"
#include "platform/numformat.h"
#include "platform/numparse.h"
#include "platform/textcodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Numbers in the file: a decimal point, no grouping, whatever the user's settings.
constexpr platform::RegionalSettings fileNumbers{U'.', U','};

constexpr std::string_view headSection = "Brennwerk-Tag";
constexpr std::string_view personSection = "Person";
constexpr std::string_view tableSection = "Tabelle";
constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

struct RowKeys {
    std::string name;
    std::string rate;
    std::string minutes;
    std::string energy;
};

// The keys of row `number` (from 1): "Taetigkeit1", "Leistung1", "Dauer1", "Energie1".
RowKeys rowKeys(std::size_t number) {
    const std::string suffix = std::to_string(number);
    return {"Taetigkeit" + suffix, "Leistung" + suffix, "Dauer" + suffix, "Energie" + suffix};
}

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F)
            return true;
    }
    return false;
}

// A whole number of minutes as the table holds them (64 bits, as completing the day adds them).
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// What a day file's row holds: whole minutes in the duration field's range (32 bits; selecting
// the row reads them back into the field), and rates and energies far beyond any day (the hardest
// activity for 700 kg over 2^31 minutes stays below 10^13 kJ) yet small enough that the sums over
// 10000 rows stay far from the arithmetic's limits. Only values typed far from any person reach
// beyond; such a row stays in the table and is not saved.
constexpr std::int64_t smallestRowMinutes = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t largestRowMinutes = std::numeric_limits<std::int32_t>::max();
constexpr double largestRowNumber = 1e15;

// What a file holds, the program reads back: the writer refuses what the reader would.
bool fitsRowMinutes(std::int64_t minutes) {
    return minutes >= smallestRowMinutes && minutes <= largestRowMinutes;
}

bool fitsRowNumber(double number) {
    return std::fabs(number) <= largestRowNumber;
}

std::optional<double> finiteNumber(std::string_view text,
                                   const platform::RegionalSettings& settings) {
    const std::optional<double> value = platform::tryStrToFloat(text, settings);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// A person's number as the shortest text that reads back as the same number, so that a day goes
// through the file unchanged (the INI files' 15 digits would round a typed 17-digit value).
std::string exactNumber(double value) {
    char text[32]; // room for every double
    return std::string(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
}

[[noreturn]] void refuseToSave(const std::string& reason) {
    throw DayFileError("Der Tag kann nicht gespeichert werden: " + reason);
}

// A table cell in the regional format, as the file writes it.
std::string fileNumber(const std::string& cell, std::size_t row) {
    const std::optional<double> value = finiteNumber(cell, platform::regionalSettings());
    if (!value)
        refuseToSave("Zeile " + std::to_string(row) + " der Tabelle enthält keine Zahl: " + cell);
    if (!fitsRowNumber(*value))
        refuseToSave("Zeile " + std::to_string(row) +
                     " der Tabelle enthält eine Zahl außerhalb von ±10^15: " + cell);
    return platform::formatFixed(*value, 1, fileNumbers);
}

void writeRows(platform::IniFile& ini, const std::vector<TableRow>& rows) {
    if (rows.size() > maxDayRows)
        refuseToSave("Die Tabelle hat mehr als " + std::to_string(maxDayRows) + " Zeilen.");
    ini.writeInteger(tableSection, "Zeilen", static_cast<std::int32_t>(rows.size()));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const TableRow& row = rows[index];
        const std::size_t number = index + 1;
        if (hasControlCharacter(row.name))
            refuseToSave("Der Name in Zeile " + std::to_string(number) +
                         " der Tabelle enthält Steuerzeichen.");
        const std::optional<std::int64_t> minutes = wholeNumber(row.minutes);
        if (!minutes)
            refuseToSave("Zeile " + std::to_string(number) +
                         " der Tabelle enthält keine ganze Zahl: " + row.minutes);
        if (!fitsRowMinutes(*minutes))
            refuseToSave("Zeile " + std::to_string(number) +
                         " der Tabelle enthält eine Minutenzahl außerhalb von " +
                         std::to_string(smallestRowMinutes) + " bis " +
                         std::to_string(largestRowMinutes) + ": " + row.minutes);
        const RowKeys keys = rowKeys(number);
        ini.writeString(tableSection, keys.name, row.name);
        ini.writeString(tableSection, keys.rate, fileNumber(row.rate, number));
        ini.writeString(tableSection, keys.minutes, std::to_string(*minutes));
        ini.writeString(tableSection, keys.energy, fileNumber(row.energy, number));
    }
}

// Reads one file's text; every refusal names the file, and the line where one is at fault.
class DayReader {
public:
    DayReader(std::string_view text, std::string_view fileName)
        : ini_({}, {platform::TextEncoding::Utf8Bom, std::string(text)}), fileName_(fileName) {}

    SavedDay read() {
        const std::int32_t version = integer(headSection, "Version");
        if (version > dayFileVersion)
            throw DayFileError("Die Datei \"" + fileName_ +
                               "\" stammt von einer neueren Version von Brennwerk (Dateiversion " +
                               std::to_string(version) + ") und kann nicht geöffnet werden.");
        if (version < 1)
            refuseValue(headSection, "Version");
        SavedDay day;
        day.person = person();
        day.rows = rows();
        return day;
    }

private:
    [[noreturn]] void damaged(const std::string& detail) const {
        throw DayFileError("Die Datei \"" + fileName_ +
                           "\" ist beschädigt oder unvollständig: " + detail);
    }

    std::string_view value(std::string_view section, std::string_view key) const {
        const std::optional<std::string_view> found = ini_.section(section).value(key);
        if (!found)
            damaged("Der Eintrag \"" + std::string(key) + "\" im Abschnitt [" +
                    std::string(section) + "] fehlt.");
        return *found;
    }

    // The line (from 1) of a value read from the text.
    std::size_t lineOf(std::string_view value) const {
        const std::string_view text = ini_.readText();
        const auto before = static_cast<std::size_t>(value.data() - text.data());
        std::size_t line = 1;
        for (std::size_t position = 0; position < before; ++position) {
            const char c = text[position];
            if (c == '\n' ||
                (c == '\r' && (position + 1 >= text.size() || text[position + 1] != '\n')))
                ++line;
        }
        return line;
    }

    [[noreturn]] void refuseValue(std::string_view section, std::string_view key) const {
        const std::string_view found = value(section, key);
        throw DayFileError(
            "Die Datei \"" + fileName_ + "\" enthält in Zeile " + std::to_string(lineOf(found)) +
            " einen ungültigen Wert: " + std::string(key) + "=" + std::string(found));
    }

    std::int32_t integer(std::string_view section, std::string_view key) const {
        const std::optional<std::int32_t> number = platform::tryStrToInt(value(section, key));
        if (!number)
            refuseValue(section, key);
        return *number;
    }

    double number(std::string_view section, std::string_view key) const {
        const std::optional<double> number = finiteNumber(value(section, key), fileNumbers);
        if (!number)
            refuseValue(section, key);
        return *number;
    }

    // A number of the table, written as the table writes it: in the regional format.
    std::string cellNumber(const std::string& key) const {
        const double cell = number(tableSection, key);
        if (!fitsRowNumber(cell))
            refuseValue(tableSection, key);
        return oneDecimal(cell);
    }

    DayPerson person() const {
        DayPerson person;
        person.gewicht = number(personSection, "gewicht");
        person.groesse = number(personSection, "groesse");
        person.alter = number(personSection, "alter");
        person.geschlecht = integer(personSection, "geschlecht");
        if (person.geschlecht < -1 || person.geschlecht > 1)
            refuseValue(personSection, "geschlecht");
        person.usepal = integer(personSection, "usepal") != 0;
        return person;
    }

    std::vector<TableRow> rows() const {
        const std::int32_t count = integer(tableSection, "Zeilen");
        if (count < 0)
            refuseValue(tableSection, "Zeilen");
        if (static_cast<std::size_t>(count) > maxDayRows)
            throw DayFileError("Die Datei \"" + fileName_ + "\" enthält " + std::to_string(count) +
                               " Tabellenzeilen; Brennwerk öffnet Tage mit höchstens " +
                               std::to_string(maxDayRows) + " Zeilen.");
        std::vector<TableRow> rows(static_cast<std::size_t>(count));
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const RowKeys keys = rowKeys(index + 1);
            TableRow& row = rows[index];
            row.name = value(tableSection, keys.name);
            if (hasControlCharacter(row.name))
                refuseValue(tableSection, keys.name);
            row.rate = cellNumber(keys.rate);
            const std::optional<std::int64_t> minutes =
                wholeNumber(value(tableSection, keys.minutes));
            if (!minutes || !fitsRowMinutes(*minutes))
                refuseValue(tableSection, keys.minutes);
            row.minutes = std::to_string(*minutes);
            row.energy = cellNumber(keys.energy);
        }
        return rows;
    }

    platform::IniFile ini_;
    std::string fileName_;
};

bool opensHeadSection(std::string_view text) {
    const std::size_t lineEnd = text.find_first_of("\r\n");
    std::string_view firstLine = text.substr(0, lineEnd);
    const std::size_t first = firstLine.find_first_not_of(" \t");
    const std::size_t last = firstLine.find_last_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    firstLine = firstLine.substr(first, last - first + 1);
    return firstLine.size() == headSection.size() + 2 && firstLine.front() == '[' &&
           firstLine.back() == ']' &&
           platform::sameName(firstLine.substr(1, headSection.size()), headSection);
}

std::string fileNameOf(const fs::path& file) {
    return platform::shownPath(file);
}

[[noreturn]] void tooLarge(const fs::path& file) {
    throw DayFileError("Die Datei \"" + fileNameOf(file) + "\" ist größer als " +
                       std::to_string(maxDayFileBytes / (1024 * 1024)) +
                       " MB und damit kein Tag von Brennwerk.");
}

// A folder or a device is refused before it is opened; a missing or unreadable file gets the
// platform's message when it is read.
void checkIsFile(const fs::path& file) {
    if (platform::isRegularFile(file))
        return;
    std::error_code error;
    const fs::file_type type = fs::status(file, error).type();
    if (!error && type != fs::file_type::not_found && type != fs::file_type::regular)
        throw DayFileError("\"" + fileNameOf(file) +
                           "\" ist ein Ordner oder ein Gerät und kein Tag von Brennwerk.");
}

} // namespace

bool hasDayFileExtension(std::string_view fileName) {
    return fileName.size() >= dayFileExtension.size() &&
           platform::sameName(fileName.substr(fileName.size() - dayFileExtension.size()),
                              dayFileExtension);
}

std::string dayFileBytes(const SavedDay& day) {
    platform::IniFile ini({}, {platform::TextEncoding::Utf8Bom, {}});
    ini.writeInteger(headSection, "Version", dayFileVersion);
    ini.writeString(personSection, "gewicht", exactNumber(day.person.gewicht));
    ini.writeString(personSection, "groesse", exactNumber(day.person.groesse));
    ini.writeString(personSection, "alter", exactNumber(day.person.alter));
    ini.writeInteger(personSection, "geschlecht", day.person.geschlecht);
    ini.writeBool(personSection, "usepal", day.person.usepal);
    writeRows(ini, day.rows);
    std::string bytes = platform::encodeText(ini.text(), platform::TextEncoding::Utf8Bom);
    if (bytes.size() > maxDayFileBytes)
        refuseToSave("Die Datei würde größer als " +
                     std::to_string(maxDayFileBytes / (1024 * 1024)) + " MB.");
    return bytes;
}

SavedDay parseDayFile(std::string_view bytes, std::string_view fileName) {
    std::string_view text = bytes;
    if (text.starts_with(utf8Mark))
        text.remove_prefix(utf8Mark.size());
    const std::string name(fileName);
    if (!opensHeadSection(text))
        throw DayFileError("Die Datei \"" + name + "\" ist kein Tag von Brennwerk.");
    if (!platform::isUtf8Text(text))
        throw DayFileError("Die Datei \"" + name +
                           "\" ist beschädigt: Sie enthält Zeichen, die kein UTF-8 sind.");
    // The writer ends every line; a file that ends inside one was cut off.
    if (!text.ends_with('\n') && !text.ends_with('\r'))
        throw DayFileError(
            "Die Datei \"" + name +
            "\" ist beschädigt oder unvollständig: Sie endet mitten in einer Zeile.");
    return DayReader(text, fileName).read();
}

SavedDay readDayFile(const fs::path& file) {
    checkIsFile(file);
    std::error_code error;
    if (const std::uintmax_t size = fs::file_size(file, error); !error && size > maxDayFileBytes)
        tooLarge(file);
    const std::string bytes = platform::readWholeFile(file);
    if (bytes.size() > maxDayFileBytes)
        tooLarge(file);
    return parseDayFile(bytes, fileNameOf(file));
}

void writeDayFile(const fs::path& file, const SavedDay& day) {
    platform::writeFileAtomically(file, dayFileBytes(day));
}
