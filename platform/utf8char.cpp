/*
 * Converts between code points and UTF-8 bytes. Reading takes the length, the first payload bits
 * and the smallest allowed code from the lead byte, shifts in six bits per continuation byte and
 * checks the finished code last. Writing picks the length from the size of the code and leaves its
 * validity to the caller.
 */
#include "utf8char.h"

namespace platform {

namespace {

constexpr char32_t maxCodePoint = 0x10FFFF;

bool isSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

struct LeadByte {
    std::size_t length;
    char32_t payload;
    char32_t smallestCode; // anything below would be an overlong form
};

LeadByte decodeLeadByte(unsigned char byte) {
    if (byte < 0x80)
        return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0)
        return {2, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0)
        return {3, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0)
        return {4, byte & 0x07u, 0x10000};
    // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up starts no character; length 0
    // reports that.
    return {0, 0, 0};
}

} // namespace

std::string toUtf8(char32_t code) {
    std::string bytes;
    appendUtf8(bytes, code);
    return bytes;
}

void appendUtf8(std::string& bytes, char32_t code) {
    auto append = [&bytes](char32_t bits) { bytes.push_back(static_cast<char>(bits)); };
    if (code < 0x80) {
        append(code);
    } else if (code < 0x800) {
        // U+00E4: 0xE4 >> 6 is 3, giving 0xC3; the low six bits, 0x24, give 0xA4.
        append(0xC0 | (code >> 6));
        append(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        append(0xE0 | (code >> 12));
        append(0x80 | ((code >> 6) & 0x3F));
        append(0x80 | (code & 0x3F));
    } else {
        append(0xF0 | (code >> 18));
        append(0x80 | ((code >> 12) & 0x3F));
        append(0x80 | ((code >> 6) & 0x3F));
        append(0x80 | (code & 0x3F));
    }
}

Utf8Char readUtf8Char(std::string_view text, std::size_t position) {
    const Utf8Char malformed{replacementCharacter, 1};
    const LeadByte lead = decodeLeadByte(static_cast<unsigned char>(text[position]));
    // Checked before the loop, which would otherwise read past the end of a truncated sequence.
    if (lead.length == 0 || position + lead.length > text.size())
        return malformed;
    char32_t code = lead.payload;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if (!isContinuation(byte))
            return malformed;
        code = (code << 6) | (byte & 0x3Fu);
    }
    // 0xC0 0xAF yields 0x2F, below 0x80, and is refused as overlong.
    if (code < lead.smallestCode || code > maxCodePoint || isSurrogate(code))
        return malformed;
    return {code, lead.length};
}

} // namespace platform
