// The lines of an INI file's text as the program's INI files read them, for a reader that takes
// the entries in the file's order without keeping them (a long activity list) as well as for the
// whole file held in memory. A line "[name]" opens a section, a line "key=value" is an entry of
// the section above it (the first "=" counts); blanks around names and values do not count.
// Blank lines, comments (";"), lines without "=" and entries before the first section are
// skipped. Lines end with CR LF, LF or CR alone.
#pragma once

#include <string_view>

namespace platform {

struct IniLine {
    bool opensSection;
    std::string_view name; // of the section, or the entry's key
    std::string_view value;
};

// Reads the lines one after another as views into the text, which must outlast them.
class IniLines {
public:
    explicit IniLines(std::string_view text) : rest_(text) {}

    // The next section or entry; false at the end of the text.
    bool next(IniLine& line);
    // The text after the line read last.
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
    bool inSection_ = false;
};

// How many lines the text has before the first that opens a section: at least as many as the
// entries of the section that the text continues.
std::size_t linesBeforeNextSection(std::string_view text);

} // namespace platform
