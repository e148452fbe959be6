// A day kept as a file (".brennwerk"): the person's data and the activity table. The file has the
// form of the program's INI files, but is always UTF-8 with byte-order mark and writes every number
// with a decimal point and without grouping, so that a day reads the same under any regional
// settings and ANSI code page. The rows are kept as the table holds them, not recomputed.
#pragma once

#include "daytable.h"

#include "platform/errors.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The person's inputs as the main window holds them.
struct DayPerson {
    double gewicht = 0;
    double groesse = 0;
    double alter = 0;
    int geschlecht = -1; // the radio group's index: 0 "Mann", 1 "Frau", -1 none
    bool usepal = false;

    friend bool operator==(const DayPerson&, const DayPerson&) = default;
};

struct SavedDay {
    DayPerson person;
    // The data rows as the table shows them: numbers in the user's regional format.
    std::vector<TableRow> rows;

    friend bool operator==(const SavedDay&, const SavedDay&) = default;
};

inline constexpr std::string_view dayFileExtension = ".brennwerk";
inline constexpr int dayFileVersion = 1;

// Whether a file's name ends in ".brennwerk", in any case.
bool hasDayFileExtension(std::string_view fileName);
// What a day file may hold: more rows than anyone enters by hand, and far less than would make
// opening a file slow.
inline constexpr std::size_t maxDayRows = 10000;
inline constexpr std::size_t maxDayFileBytes = 4 * 1024 * 1024;

// A day that no file can hold, or a file that holds no day; the German message names the file
// and, where one line is at fault, that line.
class DayFileError : public platform::Error {
public:
    using Error::Error;
};

// The file's bytes; a DayFileError for a table of more rows than maxDayRows, a name with
// control characters or a file beyond maxDayFileBytes, which could not be opened again.
std::string dayFileBytes(const SavedDay& day);
// The day in the bytes of the file named `fileName` (UTF-8, for the messages); a DayFileError
// for anything but a whole day file of this or an earlier version.
SavedDay parseDayFile(std::string_view bytes, std::string_view fileName);

// Whole files: written by the program's safe save, read with the size checked first. A file
// that cannot be read or written raises the platform's FileError.
SavedDay readDayFile(const std::filesystem::path& file);
void writeDayFile(const std::filesystem::path& file, const SavedDay& day);
