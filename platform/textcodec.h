// Text encodings of the program's files: the system's ANSI code page and the Unicode encodings
// that a byte-order mark announces. Inside, all text is UTF-8. Windows converts with its own table
// of whatever code page it uses; Linux knows Windows-1252 and UTF-8, the two its locales give.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

inline constexpr int codePageWindows1252 = 1252;
inline constexpr int codePageUtf8 = 65001;

// The ANSI code page used for files without a byte-order mark: taken from the system at start
// (Windows: GetACP; elsewhere the locale's character set), settable by tests.
int ansiCodePage();
void setAnsiCodePage(int codePage);
int systemAnsiCodePage();

// Whether the bytes are well-formed UTF-8 throughout.
bool isUtf8Text(std::string_view bytes);

// Looks at the byte-order mark only.
TextEncoding detectEncoding(std::string_view bytes);

// The Windows-1252 byte of a character, when the code page has one (its five unused bytes stand
// for the control characters of the same number).
std::optional<unsigned char> windows1252Byte(char32_t code);

// Whole-file conversions; decode drops the mark, encode writes it. Characters that the ANSI code
// page lacks become "?". Undecodable UTF-8 in an ANSI file is read as Windows-1252, byte by byte.
// Bytes that already are the text (valid UTF-8, or ASCII, which every ANSI code page holds as it
// is) become the text without a copy.
std::string decodeText(std::string bytes, TextEncoding encoding);
std::string encodeText(std::string_view utf8, TextEncoding encoding);

struct EncodedFile {
    TextEncoding encoding;
    std::string bytes;
};

// What a file of the given encoding is written as. A file without mark (a new one too) whose text
// the ANSI code page cannot hold whole is written in UTF-8 with mark instead, so that no
// character becomes "?"; every other file keeps its encoding.
EncodedFile encodeForFile(std::string_view utf8, TextEncoding encoding);

} // namespace platform
