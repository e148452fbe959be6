// INI files without byte-order mark in the system's ANSI code page: a user's names in that code
// page read back as written, and text that the code page cannot hold makes the file UTF-8 with
// mark instead of losing characters to "?". Windows converts with its own tables, so there every
// code page below is the real one; Linux knows Windows-1252 and UTF-8 only.
#include "filestesting.h"

#include "platform/inifile.h"

#include <string>

namespace {

using namespace filestesting;

using AnsiCodePageTest = FilesTest;

const std::string utf8Mark = "\xEF\xBB\xBF";

struct CodePage {
    int number;
    const char* held;      // text the code page holds
    const char* heldBytes; // that text in the code page
    const char* lacking;   // text the code page cannot hold whole (nullptr: none)
};

// The state of the file before the program writes it.
enum class Before { Missing, WithoutMark, WithUtf8Mark };

std::string body(const std::string& first, const std::string& second) {
    return "[Taetigkeiten]\r\nTaetigkeit1=" + first + "\r\nTaetigkeit2=" + second + "\r\n\r\n";
}

std::string firstLineOnly(const std::string& first) {
    return "[Taetigkeiten]\r\nTaetigkeit1=" + first + "\r\n";
}

// The file holds the code page's own text as its first name (a user's list) or is missing; the
// program writes both names and then writes the second one. What it wrote must read back whole.
void checkWriting(const fs::path& file, const CodePage& page, Before before, const char* second) {
    const std::string what = std::to_string(page.number) + " / " + second +
                             " / before: " + std::to_string(static_cast<int>(before));
    fs::remove(file);
    if (before == Before::WithoutMark)
        writeBytes(file, firstLineOnly(page.heldBytes));
    if (before == Before::WithUtf8Mark)
        writeBytes(file, utf8Mark + firstLineOnly(page.held));

    IniFile ini(file);
    ASSERT_EQ(ini.readString("Taetigkeiten", "Taetigkeit1", "(fehlt)"),
              before == Before::Missing ? "(fehlt)" : page.held)
        << what;
    ini.writeString("Taetigkeiten", "Taetigkeit1", page.held);
    ini.writeString("Taetigkeiten", "Taetigkeit2", second);
    ini.updateFile();

    const bool held = std::string(second) == page.held;
    const bool marked = before == Before::WithUtf8Mark || !held;
    const std::string expected =
        marked ? utf8Mark + body(page.held, second) : body(page.heldBytes, page.heldBytes);
    EXPECT_EQ(readBytes(file), expected) << what;
    EXPECT_EQ(ini.encoding(), marked ? TextEncoding::Utf8Bom : TextEncoding::Ansi) << what;

    const IniFile reread(file);
    EXPECT_EQ(reread.encoding(), ini.encoding()) << what;
    EXPECT_EQ(reread.readString("Taetigkeiten", "Taetigkeit1", ""), page.held) << what;
    EXPECT_EQ(reread.readString("Taetigkeiten", "Taetigkeit2", ""), second) << what;
}

void checkCodePage(const fs::path& file, const CodePage& page) {
    setAnsiCodePage(page.number);
    for (const Before before : {Before::Missing, Before::WithoutMark, Before::WithUtf8Mark}) {
        checkWriting(file, page, before, page.held);
        if (page.lacking != nullptr)
            checkWriting(file, page, before, page.lacking);
    }
}

// "Ł" and "ź" have look-alikes in Windows-1252 ("L", "z") that would read back as other letters.
TEST_F(AnsiCodePageTest, FileWithoutMarkStaysInTheCodePageWhileItHoldsTheText) {
    const CodePage pages[] = {
        {codePageWindows1252, "Geschirr spülen, mäßig", "Geschirr sp\xFClen, m\xE4\xDFig", "Łódź"},
        {codePageUtf8, "Ходьба, mäßig 😀", "Ходьба, mäßig 😀", nullptr},
    };
    for (const CodePage& page : pages)
        checkCodePage(file("taetigkeiten.ini"), page);
}

// The built-in names' umlauts are lacking in the Cyrillic and Greek code pages (and in Japanese),
// not in the Central European one; a character beyond 16 bits is lacking in every ANSI code page.
TEST_F(AnsiCodePageTest, WindowsCodePagesOfOtherLanguages) {
    if (!onWindows)
        GTEST_SKIP() << "Linux takes only Windows-1252 or UTF-8 from its locale";
    const CodePage pages[] = {
        {1250, "Chůze po městě, mäßig", "Ch\xF9ze po m\xECst\xEC, m\xE4\xDFig", "Ходьба"},
        {1251, "Ходьба, бег", "\xD5\xEE\xE4\xFC\xE1\xE0, \xE1\xE5\xE3", "Gehen, mäßig"},
        {1253, "Περπάτημα", "\xD0\xE5\xF1\xF0\xDC\xF4\xE7\xEC\xE1", "Gehen, mäßig"},
        {932, "散歩",
         "\x8E"
         "U\x95\xE0",
         "散歩 😀"},
    };
    for (const CodePage& page : pages)
        checkCodePage(file("taetigkeiten.ini"), page);
}

// Once written with mark, the file keeps it, also when its text fits the code page again.
TEST_F(AnsiCodePageTest, FileThatGotTheMarkKeepsIt) {
    IniFile ini(file("brennwerk.ini"));
    ini.writeString("Werte", "name", "Łódź");
    ini.updateFile();
    ini.writeString("Werte", "name", "Lodz");
    ini.updateFile();
    EXPECT_EQ(readBytes(file("brennwerk.ini")), utf8Mark + "[Werte]\r\nname=Lodz\r\n\r\n");
    EXPECT_EQ(IniFile(file("brennwerk.ini")).encoding(), TextEncoding::Utf8Bom);
}

} // namespace
