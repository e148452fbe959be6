#include "textcodec.h"

#include "utf8char.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include "windowsapi.h"
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace platform {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LeMark = "\xFF\xFE";
constexpr std::string_view utf16BeMark = "\xFE\xFF";
constexpr char unrepresentable = '?';

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves undefined stand
// for the control characters of the same number, as Windows converts them, so they round-trip.
constexpr std::array<char16_t, 32> windows1252From0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int& currentAnsiCodePage() {
    static int codePage = systemAnsiCodePage();
    return codePage;
}

bool isMalformed(const Utf8Char& character) {
    return character.code == replacementCharacter && character.length == 1;
}

// Calls use(code) for every character; a malformed sequence gives one replacement character.
template <typename Use> void forEachCodePoint(std::string_view utf8, Use use) {
    for (std::size_t position = 0; position < utf8.size();) {
        const Utf8Char character = readUtf8Char(utf8, position);
        use(character.code);
        position += character.length;
    }
}

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

// The high bits of the eight bytes from position on, all clear for ASCII.
std::uint64_t highBitsOfEight(std::string_view bytes, std::size_t position) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes.data() + position, sizeof eight);
    return eight & 0x8080808080808080u;
}

// How many bytes the text begins with that are ASCII. ASCII is most of any file, so it is tested
// 32 bytes at a time, then eight, then byte by byte.
std::size_t asciiPrefixLength(std::string_view bytes) {
    std::size_t position = 0;
    for (; position + 32 <= bytes.size(); position += 32) {
        if ((highBitsOfEight(bytes, position) | highBitsOfEight(bytes, position + 8) |
             highBitsOfEight(bytes, position + 16) | highBitsOfEight(bytes, position + 24)) != 0)
            break;
    }
    for (; position + 8 <= bytes.size() && highBitsOfEight(bytes, position) == 0; position += 8) {
    }
    while (position < bytes.size() && isAscii(bytes[position]))
        ++position;
    return position;
}

bool isAsciiText(std::string_view bytes) {
    return asciiPrefixLength(bytes) == bytes.size();
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t position = asciiPrefixLength(bytes); // valid by itself
    while (position < bytes.size()) {
        const Utf8Char character = readUtf8Char(bytes, position);
        if (isMalformed(character))
            return false;
        position += character.length;
        position += asciiPrefixLength(bytes.substr(position));
    }
    return true;
}

std::string_view withoutMark(std::string_view bytes, std::string_view mark) {
    return bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes;
}

char32_t windows1252ToCode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return windows1252From0x80[byte - 0x80];
    return byte;
}

std::string decodeWindows1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t ascii = asciiPrefixLength(bytes);
        utf8.append(bytes.substr(0, ascii)); // the same in both
        bytes.remove_prefix(ascii);
        if (!bytes.empty()) {
            utf8 += toUtf8(windows1252ToCode(static_cast<unsigned char>(bytes.front())));
            bytes.remove_prefix(1);
        }
    }
    return utf8;
}

// Text in the ANSI code page ("?" for what it lacks), and whether it holds every character.
struct AnsiText {
    std::string bytes;
    bool complete;
};

// Valid UTF-8 as it is; anything malformed becomes the replacement character.
std::string sanitizedUtf8(std::string utf8) {
    if (isValidUtf8(utf8))
        return utf8;
    std::string clean;
    forEachCodePoint(utf8, [&clean](char32_t code) { clean += toUtf8(code); });
    return clean;
}

char16_t readUnit(std::string_view bytes, std::size_t position, bool bigEndian) {
    const auto first = static_cast<unsigned char>(bytes[position]);
    const auto second = static_cast<unsigned char>(bytes[position + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-8 of count UTF-16 units, unitAt(i) giving each: pairs joined, lone surrogates replaced.
template <typename UnitAt> std::string utf8FromUnits(std::size_t count, UnitAt unitAt) {
    std::string utf8;
    utf8.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        char32_t code = unitAt(index);
        if (isHighSurrogate(code) && index + 1 < count && isLowSurrogate(unitAt(index + 1))) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unitAt(index + 1) - 0xDC00);
            ++index;
        }
        const bool loneSurrogate = isHighSurrogate(code) || isLowSurrogate(code);
        utf8 += toUtf8(loneSurrogate ? replacementCharacter : code);
    }
    return utf8;
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string utf8 = utf8FromUnits(bytes.size() / 2, [&](std::size_t index) {
        return char32_t{readUnit(bytes, 2 * index, bigEndian)};
    });
    if (bytes.size() % 2 != 0) // an odd byte at the end
        utf8 += toUtf8(replacementCharacter);
    return utf8;
}

void appendUnit(std::string& bytes, char32_t unit, bool bigEndian) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
}

std::string encodeUtf16(std::string_view utf8, bool bigEndian) {
    std::string bytes(bigEndian ? utf16BeMark : utf16LeMark);
    bytes.reserve(2 * utf8.size() + 2);
    forEachCodePoint(utf8, [&](char32_t code) {
        if (code < 0x10000) {
            appendUnit(bytes, code, bigEndian);
        } else {
            appendUnit(bytes, 0xD800 + ((code - 0x10000) >> 10), bigEndian);
            appendUnit(bytes, 0xDC00 + ((code - 0x10000) & 0x3FF), bigEndian);
        }
    });
    return bytes;
}

#ifdef _WIN32
// UTF-16 for Windows' conversions. No ANSI code page holds a character beyond 16 bits, so each
// such character becomes one "?" here and leaves the text incomplete.
std::wstring unitsForCodePage(std::string_view utf8, bool& complete) {
    std::wstring units;
    units.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t code) {
        const bool fits = code < 0x10000;
        complete = complete && fits;
        units.push_back(fits ? static_cast<wchar_t>(code) : static_cast<wchar_t>(unrepresentable));
    });
    return units;
}

// Windows' own table of the code page, whichever it is (single- or double-byte). Without best fit,
// a character the code page lacks becomes the default character and is reported, rather than
// turning into a look-alike (an "a" for "ä") that would read back as something else. A code page
// that Windows lacks holds nothing.
AnsiText encodeInCodePage(std::string_view utf8, int codePage) {
    AnsiText ansi{{}, true};
    const std::wstring units = unitsForCodePage(utf8, ansi.complete);
    if (units.empty())
        return ansi;
    const auto page = static_cast<UINT>(codePage);
    const auto length = static_cast<int>(units.size());
    const char defaultChar[] = {unrepresentable, '\0'};
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, units.data(), length, nullptr,
                                         0, defaultChar, &usedDefault);
    ansi.bytes.resize(static_cast<std::size_t>(size));
    if (size == 0 ||
        WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, units.data(), length, ansi.bytes.data(),
                            size, defaultChar, &usedDefault) != size)
        return {{}, false};
    ansi.complete = ansi.complete && usedDefault == FALSE;
    return ansi;
}

// A code page that Windows lacks is read as Windows-1252, the program's western code page.
std::string decodeFromCodePage(std::string_view bytes, int codePage) {
    if (bytes.empty())
        return {};
    const auto page = static_cast<UINT>(codePage);
    const auto length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(page, 0, bytes.data(), length, nullptr, 0);
    std::wstring units(static_cast<std::size_t>(size), L'\0');
    if (size == 0 || MultiByteToWideChar(page, 0, bytes.data(), length, units.data(), size) != size)
        return decodeWindows1252(bytes);
    return utf8FromUnits(units.size(), [&](std::size_t index) { return char32_t{units[index]}; });
}
#else
// A Linux locale gives no single-byte code page other than Windows-1252 (systemAnsiCodePage).
AnsiText encodeInCodePage(std::string_view utf8, int /*codePage*/) {
    AnsiText ansi{{}, true};
    ansi.bytes.reserve(utf8.size());
    forEachCodePoint(utf8, [&ansi](char32_t code) {
        const std::optional<unsigned char> byte = windows1252Byte(code);
        ansi.complete = ansi.complete && byte.has_value();
        ansi.bytes.push_back(byte ? static_cast<char>(*byte) : unrepresentable);
    });
    return ansi;
}

std::string decodeFromCodePage(std::string_view bytes, int /*codePage*/) {
    return decodeWindows1252(bytes);
}

// The code set of the locale that setlocale(LC_CTYPE, "") would pick, asked of the C library
// without changing the process's own locale. A name such as "de_DE" says nothing of its code set
// (Latin-1 there); only the locale's own data does. Empty when the system lacks the locale.
std::string userLocaleCodeset() {
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t{});
    if (locale == locale_t{})
        return {};
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

// "ISO-8859-1", "ISO_8859-1" and "iso88591" alike: lower case without "-" and "_".
std::string normalizedCodeset(std::string_view codeset) {
    std::string normalized;
    for (const char c : codeset) {
        if (c != '-' && c != '_')
            normalized.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return normalized;
}
#endif

AnsiText encodeAnsi(std::string_view utf8) {
    if (ansiCodePage() == codePageUtf8)
        return {sanitizedUtf8(std::string(utf8)), true};
    return encodeInCodePage(utf8, ansiCodePage());
}

} // namespace

bool isUtf8Text(std::string_view bytes) {
    return isValidUtf8(bytes);
}

std::optional<unsigned char> windows1252Byte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    const auto* found = std::find(windows1252From0x80.begin(), windows1252From0x80.end(), code);
    if (found == windows1252From0x80.end())
        return std::nullopt;
    return static_cast<unsigned char>(0x80 + (found - windows1252From0x80.begin()));
}

int ansiCodePage() {
    return currentAnsiCodePage();
}

void setAnsiCodePage(int codePage) {
    currentAnsiCodePage() = codePage;
}

#ifdef _WIN32
int systemAnsiCodePage() {
    return static_cast<int>(GetACP());
}
#else
// The western single-byte code sets are read and written as Windows-1252, the program's western
// code page. Every other code set, the "C" locale's ASCII and a locale the system lacks give
// UTF-8, today's default.
int systemAnsiCodePage() {
    const std::string codeset = normalizedCodeset(userLocaleCodeset());
    constexpr std::array<std::string_view, 5> westernCodesets = {"iso88591", "iso885915", "latin1",
                                                                 "cp1252", "windows1252"};
    const bool western =
        std::find(westernCodesets.begin(), westernCodesets.end(), codeset) != westernCodesets.end();
    return western ? codePageWindows1252 : codePageUtf8;
}
#endif

TextEncoding detectEncoding(std::string_view bytes) {
    if (bytes.starts_with(utf8Mark))
        return TextEncoding::Utf8Bom;
    if (bytes.starts_with(utf16LeMark))
        return TextEncoding::Utf16LeBom;
    if (bytes.starts_with(utf16BeMark))
        return TextEncoding::Utf16BeBom;
    return TextEncoding::Ansi;
}

std::string decodeText(std::string bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        if (bytes.starts_with(utf8Mark))
            bytes.erase(0, utf8Mark.size());
        return sanitizedUtf8(std::move(bytes));
    case TextEncoding::Utf16LeBom:
        return decodeUtf16(withoutMark(bytes, utf16LeMark), false);
    case TextEncoding::Utf16BeBom:
        return decodeUtf16(withoutMark(bytes, utf16BeMark), true);
    case TextEncoding::Ansi:
        break;
    }
    if (ansiCodePage() == codePageUtf8)
        return isValidUtf8(bytes) ? std::move(bytes) : decodeWindows1252(bytes);
    // Every ANSI code page holds ASCII in its first half, as it is.
    return isAsciiText(bytes) ? std::move(bytes) : decodeFromCodePage(bytes, ansiCodePage());
}

std::string encodeText(std::string_view utf8, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return std::string(utf8Mark) + sanitizedUtf8(std::string(utf8));
    case TextEncoding::Utf16LeBom:
        return encodeUtf16(utf8, false);
    case TextEncoding::Utf16BeBom:
        return encodeUtf16(utf8, true);
    case TextEncoding::Ansi:
        break;
    }
    return encodeAnsi(utf8).bytes;
}

EncodedFile encodeForFile(std::string_view utf8, TextEncoding encoding) {
    if (encoding == TextEncoding::Ansi) {
        AnsiText ansi = encodeAnsi(utf8);
        if (ansi.complete)
            return {TextEncoding::Ansi, std::move(ansi.bytes)};
        encoding = TextEncoding::Utf8Bom;
    }
    return {encoding, encodeText(utf8, encoding)};
}

} // namespace platform
