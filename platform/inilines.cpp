/*
 * Splits INI text into section lines and entries without copying, each result being a view into
 * the caller's text. IniLines::next() cuts line after line off rest_ until one counts, so the text
 * that remains is also the reader's place. The only other state is inSection_, which stays set
 * from the first section line on. linesBeforeNextSection() cuts lines the same way to look ahead.
 */
#include "inilines.h"

#include <cstring>

namespace platform {

namespace {

bool isBlank(char character) {
    return character == ' ' || character == '\t';
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    return withoutTrailingBlanks(withoutLeadingBlanks(text));
}

// The first CR or LF: found with memchr, which scans many bytes at a time.
std::size_t lineEndPosition(std::string_view text) {
    const auto* feed = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
    // A CR is sought only before the first LF, so that text without CR is not scanned to its end
    // for each line. In "ab\r\ncd" the LF is at 3 and the CR at 2, which is the result.
    const std::size_t beforeFeed =
        feed ? static_cast<std::size_t>(feed - text.data()) : text.size();
    const auto* carriageReturn =
        static_cast<const char*>(std::memchr(text.data(), '\r', beforeFeed));
    if (carriageReturn)
        return static_cast<std::size_t>(carriageReturn - text.data());
    return feed ? beforeFeed : std::string_view::npos;
}

// Takes the first line and its end off the text.
std::string_view takeFirstLine(std::string_view& text) {
    const std::size_t end = lineEndPosition(text);
    // With npos, substr() gives all that is left, so the last line needs no line end.
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(crLf ? end + 2 : end + 1);
    }
    return line;
}

bool opensSection(std::string_view trimmedLine) {
    // The length is tested first, as front() and back() need a character. "[]" opens a section
    // with an empty name.
    return trimmedLine.size() >= 2 && trimmedLine.front() == '[' && trimmedLine.back() == ']';
}

} // namespace

bool IniLines::next(IniLine& line) {
    while (!rest_.empty()) {
        const std::string_view text = trimBlanks(takeFirstLine(rest_));
        if (text.empty() || text.front() == ';')
            continue;
        if (opensSection(text)) {
            inSection_ = true;
            line = {true, trimBlanks(text.substr(1, text.size() - 2)), {}};
            return true;
        }
        if (!inSection_)
            continue;
        // Only the first "=" divides: "a = b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        // The line has no blanks at either end already.
        line = {false, withoutTrailingBlanks(text.substr(0, equals)),
                withoutLeadingBlanks(text.substr(equals + 1))};
        return true;
    }
    return false;
}

// Shortens its own copy of the view, so a reader whose rest() is passed in does not move on.
std::size_t linesBeforeNextSection(std::string_view text) {
    std::size_t lines = 0;
    while (!text.empty() && !withoutLeadingBlanks(text).starts_with('[')) {
        takeFirstLine(text);
        ++lines;
    }
    return lines;
}

} // namespace platform
