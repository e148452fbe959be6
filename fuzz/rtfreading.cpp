#include "rtfreading.h"

#include "platform/textcodec.h"

#include <QString>

#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class Reader {
public:
    explicit Reader(std::string_view rtf) : rtf_(rtf) {}

    RtfReading read() {
        if (!rtf_.starts_with("{\\rtf1"))
            fail("no {\\rtf1 at the start");
        while (problem_.empty() && position_ < rtf_.size())
            step();
        if (problem_.empty() && !groups_.empty())
            fail("a group is not closed");
        return {text_, problem_};
    }

private:
    // What the reader knows about each open group.
    struct Group {
        bool skipped = false;   // a table, whose text is no text of the document
        bool fontEntry = false; // one font of the font table
        bool inFontTable = false;
        std::size_t semicolons = 0;
        bool endsWithSemicolon = false;
    };

    // The first problem counts; reading stops at it.
    void fail(std::string problem) {
        if (problem_.empty())
            problem_ = std::move(problem) + " at byte " + std::to_string(position_);
    }

    void step() {
        const char byte = rtf_[position_];
        if (byte == '{') {
            openGroup();
        } else if (byte == '}') {
            closeGroup();
        } else if (byte == '\\') {
            controlSequence();
        } else if (byte == '\n' || byte == '\r') {
            ++position_; // line ends in RTF are no text
        } else if (byte >= 0x20 && byte < 0x7F) {
            ++position_;
            character(static_cast<char16_t>(byte));
        } else {
            fail("a byte outside printable 7-bit ASCII");
        }
    }

    void openGroup() {
        ++position_;
        Group group = groups_.empty() ? Group{} : groups_.back();
        group.fontEntry = group.inFontTable;
        group.semicolons = 0;
        group.endsWithSemicolon = false;
        if (rtf_.substr(position_).starts_with("\\fonttbl")) {
            group.skipped = true;
            group.inFontTable = true;
        } else if (rtf_.substr(position_).starts_with("\\colortbl")) {
            group.skipped = true;
        }
        groups_.push_back(group);
    }

    void closeGroup() {
        ++position_;
        if (groups_.empty())
            return fail("a group closed that was never opened");
        const Group group = groups_.back();
        if (group.fontEntry && (group.semicolons != 1 || !group.endsWithSemicolon))
            return fail("a font name holds a \";\" or lacks its closing one");
        groups_.pop_back();
        if (groups_.empty()) {
            if (rtf_.substr(position_) != "\n")
                fail("anything but one line end after the document");
            position_ = rtf_.size();
        }
    }

    // Only a literal ";" ends a font name; one written as an escape is part of it.
    void character(char16_t unit, bool escaped = false) {
        if (groups_.empty())
            return fail("text outside the document");
        Group& group = groups_.back();
        if (group.fontEntry) {
            const bool delimiter = unit == u';' && !escaped;
            group.semicolons += delimiter ? 1 : 0;
            group.endsWithSemicolon = delimiter;
        }
        if (!group.skipped)
            text_ += unit;
    }

    void controlSequence() {
        ++position_;
        if (position_ >= rtf_.size())
            return fail("a backslash at the end");
        const char next = rtf_[position_];
        if (next == '\\' || next == '{' || next == '}') {
            ++position_;
            // An escaped character is text, also in a font name, and never the closing ";".
            if (!groups_.empty() && groups_.back().fontEntry)
                groups_.back().endsWithSemicolon = false;
            if (!groups_.empty() && !groups_.back().skipped)
                text_ += static_cast<char16_t>(next);
            return;
        }
        if (next == '\'')
            return hexCharacter();
        if (std::isalpha(static_cast<unsigned char>(next)) == 0)
            return fail("an unknown control symbol");
        controlWord();
    }

    std::optional<unsigned char> hexByte() {
        if (position_ + 3 > rtf_.size())
            return std::nullopt;
        unsigned value = 0;
        const char* first = rtf_.data() + position_ + 1;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        if (error != std::errc{} || end != first + 2)
            return std::nullopt;
        position_ += 3;
        return static_cast<unsigned char>(value);
    }

    // The byte in the document's code page, which the caller has made the ANSI code page.
    void hexCharacter() {
        const std::optional<unsigned char> byte = hexByte();
        if (!byte)
            return fail("\\' without two hex digits");
        const std::string utf8 = platform::decodeText(std::string(1, static_cast<char>(*byte)),
                                                      platform::TextEncoding::Ansi);
        for (const char16_t unit : QString::fromStdString(utf8).toStdU16String())
            character(unit, true);
    }

    void controlWord() {
        const std::size_t start = position_;
        while (position_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[position_])))
            ++position_;
        const std::string_view word = rtf_.substr(start, position_ - start);
        const std::size_t numberStart = position_;
        if (position_ < rtf_.size() && rtf_[position_] == '-')
            ++position_;
        while (position_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[position_])))
            ++position_;
        int number = 0;
        std::from_chars(rtf_.data() + numberStart, rtf_.data() + position_, number);
        if (position_ < rtf_.size() && rtf_[position_] == ' ')
            ++position_;
        if (word == "par")
            character(u'\n');
        else if (word == "tab")
            character(u'\t');
        else if (word == "line")
            character(u'\u2028');
        else if (word == "u")
            unicodeCharacter(number);
    }

    // \uN with N a signed 16-bit unit, followed by its one-byte fallback for readers without
    // Unicode (\uc1).
    void unicodeCharacter(int number) {
        character(static_cast<char16_t>(number < 0 ? number + 0x10000 : number));
        if (!rtf_.substr(position_).starts_with("\\'3f"))
            return fail("\\u without its fallback \\'3f");
        position_ += 4;
    }

    std::string_view rtf_;
    std::size_t position_ = 0;
    std::vector<Group> groups_;
    std::u16string text_;
    std::string problem_;
};

} // namespace

RtfReading readRtf(std::string_view rtf) {
    return Reader(rtf).read();
}
