// Text encodings of the program's files: Windows-1252, UTF-8 and UTF-16 with their marks, and the
// code page the user's locale gives files without mark.
#include "filestesting.h"
#include "scopedenvironment.h"
#include "testlocales.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace filestesting;

using TextCodecTest = FilesTest;

TEST_F(TextCodecTest, Windows1252DecodesItsWholeTableAndRoundTrips) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {{0x41, "A"}, {0x80, "€"}, {0x81, "\u0081"}, {0x8A, "Š"},
                          {0x96, "–"}, {0x9F, "Ÿ"}, {0xA0, "\u00A0"}, {0xDF, "ß"},
                          {0xFC, "ü"}, {0xFF, "ÿ"}};
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(decodeText(byte, TextEncoding::Ansi), c.utf8) << int{c.byte};
        EXPECT_EQ(encodeText(c.utf8, TextEncoding::Ansi), byte) << int{c.byte};
    }
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.push_back(static_cast<char>(byte));
    EXPECT_EQ(encodeText(decodeText(everyByte, TextEncoding::Ansi), TextEncoding::Ansi), everyByte);
}

TEST_F(TextCodecTest, CharactersMissingFromTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(encodeText("Ω€中😀ä\u0080", TextEncoding::Ansi), "?\x80??\xE4?");
    setAnsiCodePage(codePageUtf8);
    EXPECT_EQ(encodeText("Ω€中😀ä", TextEncoding::Ansi), "Ω€中😀ä");
}

TEST_F(TextCodecTest, UndecodableUtf8InAnAnsiFileIsReadAsWindows1252) {
    setAnsiCodePage(codePageUtf8);
    EXPECT_EQ(decodeText("Stra\xC3\x9F"
                         "e",
                         TextEncoding::Ansi),
              "Straße");
    EXPECT_EQ(decodeText("sp\xFClen", TextEncoding::Ansi), "spülen");
    EXPECT_EQ(decodeText("\xC3\xBC und \xFC", TextEncoding::Ansi), "Ã¼ und ü");
}

TEST_F(TextCodecTest, Utf16HandlesPairsAndReplacesBrokenUnits) {
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
        const char* utf8;
    };
    const Case cases[] = {
        {"pair LE", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), TextEncoding::Utf16LeBom, "😀"},
        {"pair BE", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), TextEncoding::Utf16BeBom, "😀"},
        {"lone high surrogate", std::string("\xFF\xFE\x3D\xD8\x41\x00", 6),
         TextEncoding::Utf16LeBom, "\uFFFDA"},
        {"lone low surrogate", std::string("\xFE\xFF\xDE\x00\x00\x41", 6), TextEncoding::Utf16BeBom,
         "\uFFFDA"},
        {"odd byte at the end", std::string("\xFF\xFE\x41\x00\x42", 5), TextEncoding::Utf16LeBom,
         "A\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeText(c.bytes, c.encoding), c.utf8) << c.what;
    EXPECT_EQ(encodeText("😀", TextEncoding::Utf16LeBom), cases[0].bytes);
    EXPECT_EQ(encodeText("😀", TextEncoding::Utf16BeBom), cases[1].bytes);
}

TEST_F(TextCodecTest, DetectsTheByteOrderMarkOnly) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {{"", TextEncoding::Ansi},
                          {"[a]\r\n", TextEncoding::Ansi},
                          {"\xEF\xBB[a]", TextEncoding::Ansi},
                          {"\xEF\xBB\xBF[a]", TextEncoding::Utf8Bom},
                          {"\xFF\xFE[\0", TextEncoding::Utf16LeBom},
                          {"\xFE\xFF\0[", TextEncoding::Utf16BeBom},
                          {"sp\xFClen", TextEncoding::Ansi}};
    for (const Case& c : cases)
        EXPECT_EQ(detectEncoding(c.bytes), c.encoding) << c.bytes;
}

#ifndef _WIN32 // Windows: the system's code page (test_systemsources.cpp)
// The code set comes from the locale's own data, not from its name: "de_DE" is Latin-1 and
// "de_DE@euro" Latin-9 though neither name says so.
TEST_F(TextCodecTest, SystemCodePageComesFromTheLocalesCodeSet) {
    const fs::path locales = folder_ / "locales";
    if (!makeLocales(locales, {"de_DE=de_DE,ISO-8859-1", "de_DE@euro=de_DE@euro,ISO-8859-15",
                               "de_DE.UTF-8=de_DE,UTF-8", "de_DE.CP1252=de_DE,CP1252",
                               "de_DE.KOI8-R=de_DE,KOI8-R"}))
        GTEST_SKIP() << "localedef cannot make the test's locales (package locales)";
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        int codePage;
    };
    const Case cases[] = {
        {"de_DE", nullptr, nullptr, codePageWindows1252},
        {"de_DE@euro", nullptr, nullptr, codePageWindows1252},
        {"de_DE.UTF-8", nullptr, nullptr, codePageUtf8},
        {"de_DE.CP1252", nullptr, nullptr, codePageWindows1252},
        {nullptr, "de_DE.CP1252", "de_DE.UTF-8", codePageWindows1252},
        {"de_DE.UTF-8", nullptr, "de_DE", codePageUtf8},
        {"", "", "de_DE", codePageWindows1252},
        {"de_DE.KOI8-R", nullptr, nullptr, codePageUtf8},
        {"fr_FR.ISO-8859-1", nullptr, nullptr, codePageUtf8}, // not on the system
        {"C", nullptr, nullptr, codePageUtf8},
        {"POSIX", nullptr, nullptr, codePageUtf8},
        {nullptr, nullptr, nullptr, codePageUtf8},
    };
    const std::string localeBefore = std::setlocale(LC_CTYPE, nullptr);
    for (const Case& c : cases) {
        ScopedEnvironment environment;
        environment.set("LOCPATH", locales.c_str());
        environment.set("LC_ALL", c.lcAll);
        environment.set("LC_CTYPE", c.lcCtype);
        environment.set("LANG", c.lang);
        EXPECT_EQ(systemAnsiCodePage(), c.codePage)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), localeBefore);
}
#else
TEST_F(TextCodecTest, SystemCodePageComesFromTheLocalesCodeSet) {
    GTEST_SKIP() << "Windows names its code page itself; platform_test_systemsources checks it";
}
#endif

} // namespace
