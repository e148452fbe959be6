// Single characters in UTF-8: the regional separators are code points, the program's texts UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string toUtf8(char32_t code);
// The same appended to a text, without a string of its own.
void appendUtf8(std::string& bytes, char32_t code);

struct Utf8Char {
    char32_t code;
    std::size_t length;
};

inline constexpr char32_t replacementCharacter = U'\uFFFD';

// The character that starts at position (which must lie inside text); a malformed sequence
// reads as one replacement character of length 1, so every byte is looked at once.
Utf8Char readUtf8Char(std::string_view text, std::size_t position);

} // namespace platform
