// INI files: the reading rules, the order of writing, typed values, encodings and marks.
#include "filestesting.h"

#include "platform/inifile.h"

#include <string>
#include <vector>

namespace {

using namespace filestesting;

using IniFileTest = FilesTest;

// One file that exercises every reading rule; the comments say which line shows what.
const char* const messyIni = "key0=vor dem ersten Abschnitt\r\n" // skipped
                             "; Kommentar\r\n"                   // skipped
                             "  [ Allgemein ]  \r\n"             // name trimmed
                             "\tName = Wert mit  Blanks \t\r\n"  // blanks around "="
                             "Formel=a=b=c\n"                    // LF, first "=" counts
                             "ohne Gleichheitszeichen\r\n"       // skipped
                             "\r\n"                              // skipped
                             "   ;eingerückter Kommentar\r\n"    // skipped
                             "Doppelt=erster\r"                  // CR, the first counts
                             "doppelt=zweiter\r\n"               // kept, but hidden
                             "[Leer]\r\n"                        // a section without keys
                             "[Äpfel]\r\n"                       // umlaut in the name
                             "Schlüssel=ä\r\n"                   // umlauts in the key
                             "Leerwert=\r\n"                     // an empty value
                             "[allgemein]\r\n"                   // continues Allgemein
                             "Nachtrag=1";                       // no line end at all

// The code page has to be set before the constructor runs, because the file carries no mark and
// its bytes are decoded while it is read. The test then looks at one parsed object from three
// sides: the text it would write, the lists of names, and single lookups. The object is const, so
// none of these may need to change it.
TEST_F(IniFileTest, ReadsByTheRulesAndWritesWhatItUnderstood) {
    setAnsiCodePage(codePageUtf8); // the source text is UTF-8
    writeBytes(file("t.ini"), messyIni);
    const IniFile ini(file("t.ini"));

    // The written text shows what the reader kept. "[ Allgemein ]" has lost its inner blanks, the
    // trailing tab after "Blanks" is gone but the double blank inside the value stays, and LF and
    // CR have become CRLF. An empty line closes each section, even the last one and the one
    // without keys. Nachtrag stands before "[Leer]" because its later header reopened the first
    // section.
    EXPECT_EQ(ini.text(), "[Allgemein]\r\n"
                          "Name=Wert mit  Blanks\r\n"
                          "Formel=a=b=c\r\n"
                          "Doppelt=erster\r\n"
                          "doppelt=zweiter\r\n"
                          "Nachtrag=1\r\n"
                          "\r\n"
                          "[Leer]\r\n"
                          "\r\n"
                          "[Äpfel]\r\n"
                          "Schlüssel=ä\r\n"
                          "Leerwert=\r\n"
                          "\r\n");
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Allgemein", "Leer", "Äpfel"}));
    // The section is asked for in capitals, yet the keys come back in the spelling of the file and
    // in its order. Both spellings of the duplicate are listed, although a lookup reaches just the
    // first.
    EXPECT_EQ(ini.keys("ALLGEMEIN"),
              (std::vector<std::string>{"Name", "Formel", "Doppelt", "doppelt", "Nachtrag"}));

    // A null value marks an absent key, which keeps it apart from a key that is present with an
    // empty text.
    struct Lookup {
        const char* section;
        const char* key;
        const char* value; // nullptr: missing
    };
    // "äPFEL" with "SCHLÜSSEL" shows that case folding covers umlauts, not just ASCII. The missing
    // rows take up the skipped lines: a key before any section, a line without "=", and a comment
    // asked for as if it were a key.
    const Lookup lookups[] = {
        {"allgemein", "NAME", "Wert mit  Blanks"},
        {"Allgemein", "formel", "a=b=c"},
        {"ALLGEMEIN", "doppelt", "erster"},
        {"äPFEL", "SCHLÜSSEL", "ä"},
        {"Äpfel", "leerwert", ""},
        {"Allgemein", "Nachtrag", "1"},
        {"Allgemein", "key0", nullptr},
        {"Allgemein", "ohne Gleichheitszeichen", nullptr},
        {"Allgemein", "; Kommentar", nullptr},
        {"Leer", "Name", nullptr},
        {"Fehlt", "Name", nullptr},
    };
    for (const Lookup& l : lookups) {
        const std::string where = std::string(l.section) + "/" + l.key;
        EXPECT_EQ(ini.valueExists(l.section, l.key), l.value != nullptr) << where;
        // "<fehlt>" stands nowhere in the file, so getting it back proves that the fallback was
        // used. Leerwert must give "" here, since an empty value counts as present, in agreement
        // with valueExists above.
        EXPECT_EQ(ini.readString(l.section, l.key, "<fehlt>"), l.value ? l.value : "<fehlt>")
            << where;
    }
    EXPECT_TRUE(ini.sectionExists("LEER"));
    EXPECT_FALSE(ini.sectionExists("Fehlt"));
}

// Names match in any case, but the first spelling and the first position win. Writing "BETA"/"X" =
// 4 therefore changes the existing line to "x=4" in place, and "beta"/"Z" joins the section
// created as "Beta" instead of opening another.
TEST_F(IniFileTest, WritesInOrderOfCreationAndReplacesInPlace) {
    const fs::path target = file("neu.ini");
    IniFile ini(target);
    ini.writeString("Beta", "x", "1");
    ini.writeString("Alpha", "y", "2");
    ini.writeString("beta", "Z", "3");
    ini.writeString("BETA", "X", "4");
    ini.writeInteger("Alpha", "n", -17);
    ini.writeBool("Alpha", "ja", true);
    ini.writeBool("Alpha", "nein", false);
    // A float is written with the decimal separator of the regional settings in force, so 0.17
    // becomes "0,17" only under German ones, which this test does not set itself. 45.0 comes out
    // as "45", without decimals.
    ini.writeFloat("Alpha", "f", 0.17);
    ini.writeFloat("Alpha", "g", 45.0);
    EXPECT_FALSE(fs::exists(target)) << "nothing is written before updateFile";

    ini.updateFile();

    const std::string expected = "[Beta]\r\n"
                                 "x=4\r\n"
                                 "Z=3\r\n"
                                 "\r\n"
                                 "[Alpha]\r\n"
                                 "y=2\r\n"
                                 "n=-17\r\n"
                                 "ja=1\r\n"
                                 "nein=0\r\n"
                                 "f=0,17\r\n"
                                 "g=45\r\n"
                                 "\r\n";
    EXPECT_EQ(ini.text(), expected);
    // The names and values are plain ASCII, so the bytes on disk can be compared with the text
    // directly, whatever the code page.
    EXPECT_EQ(readBytes(target), expected);
}

// A write touches the visible first key and keeps its spelling, while a deletion has to take the
// hidden one along. Write and delete thus treat duplicates differently, and the steps below check
// both on the same object.
TEST_F(IniFileTest, DuplicateKeysWriteTheFirstAndDeleteAll) {
    setAnsiCodePage(codePageUtf8); // the source text is UTF-8
    writeBytes(file("t.ini"), messyIni);
    IniFile ini(file("t.ini"));

    ini.writeString("allgemein", "DOPPELT", "neu");
    EXPECT_EQ(ini.keys("Allgemein"),
              (std::vector<std::string>{"Name", "Formel", "Doppelt", "doppelt", "Nachtrag"}));
    EXPECT_EQ(ini.readString("Allgemein", "Doppelt", ""), "neu");

    // If only the first key went, "doppelt=zweiter" would come out of hiding and valueExists would
    // still answer true with an old value.
    ini.deleteKey("ALLGEMEIN", "doppelt");
    EXPECT_FALSE(ini.valueExists("Allgemein", "Doppelt"));
    ini.eraseSection("äpfel");
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Allgemein", "Leer"}));
    EXPECT_EQ(ini.text(), "[Allgemein]\r\nName=Wert mit  Blanks\r\nFormel=a=b=c\r\n"
                          "Nachtrag=1\r\n\r\n[Leer]\r\n\r\n");
    // Clearing empties the object in memory; the test reads the text afterwards, not the file.
    ini.clear();
    EXPECT_EQ(ini.text(), "");
}

// Removing sections and keys shifts what follows them; every name must still find its own value
// and a new name must still go to the end.
TEST_F(IniFileTest, LookupsAndWritesStayRightAfterRemovals) {
    // Nothing has been written to this path in the test, so the object starts without sections and
    // the loops below decide the whole content: four sections of three keys, each value naming its
    // own place, such as "Drei.b". A lookup that lands on a wrong position shows at once which
    // entry it hit.
    IniFile ini(file("t.ini"));
    for (const char* section : {"Eins", "Zwei", "Drei", "Vier"}) {
        for (const char* key : {"a", "b", "c"})
            ini.writeString(section, key, std::string(section) + "." + key);
    }
    // Erasing the second section moves Drei and Vier forward, and the two deletions move keys
    // inside them. The writes that follow must find the new positions: "C" in Vier is replaced
    // where it now stands, "d" is appended.
    ini.eraseSection("ZWEI");
    ini.deleteKey("drei", "A");
    ini.deleteKey("Vier", "b");
    ini.writeString("vier", "C", "neu");
    ini.writeString("Vier", "d", "angehängt");
    // The erased name is created afresh at the end, behind Vier. Its old keys must not return with
    // it, which the null row for "Zwei"/"b" checks.
    ini.writeString("Zwei", "a", "wieder da");

    struct Lookup {
        const char* section;
        const char* key;
        const char* value; // nullptr: missing
    };
    const Lookup lookups[] = {
        {"eins", "C", "Eins.c"},    {"Zwei", "b", nullptr},  {"Zwei", "A", "wieder da"},
        {"Drei", "a", nullptr},     {"DREI", "B", "Drei.b"}, {"Drei", "c", "Drei.c"},
        {"Vier", "a", "Vier.a"},    {"Vier", "b", nullptr},  {"Vier", "c", "neu"},
        {"Vier", "D", "angehängt"},
    };
    for (const Lookup& l : lookups) {
        EXPECT_EQ(ini.readString(l.section, l.key, "<fehlt>"), l.value ? l.value : "<fehlt>")
            << l.section << "/" << l.key;
    }
    // The full text catches what single lookups cannot, namely a leftover or doubled line and a
    // wrong order.
    EXPECT_EQ(ini.text(), "[Eins]\r\na=Eins.a\r\nb=Eins.b\r\nc=Eins.c\r\n\r\n"
                          "[Drei]\r\nb=Drei.b\r\nc=Drei.c\r\n\r\n"
                          "[Vier]\r\na=Vier.a\r\nc=neu\r\nd=angehängt\r\n\r\n"
                          "[Zwei]\r\na=wieder da\r\n\r\n");
}

TEST_F(IniFileTest, TypedReadersFallBackOnMissingOrUnreadableValues) {
    struct Case {
        const char* value; // nullptr: key missing
        std::int32_t integer;
        bool boolean;
        double floatGerman;
        double floatEnglish;
    };
    // 99 and -1.5 are not the parsed value of any row, so seeing them in a number column means
    // that the reader gave up on the text.
    constexpr std::int32_t intFallback = 99;
    constexpr bool boolFallback = true;
    constexpr double floatFallback = -1.5;
    // Integers may be hexadecimal, so "0x1F" and "$1f" give 1 * 16 + 15 = 31, but floats may not.
    // A bool is read as an integer and is true unless that is 0; "0,17" is no integer and so
    // yields the fallback. "1E-6" has no separator and reads alike under both settings. An empty
    // value falls back just as a missing key does.
    const Case cases[] = {
        {"42", 42, true, 42.0, 42.0},
        {"-7", -7, true, -7.0, -7.0},
        {"0", 0, false, 0.0, 0.0},
        {"0x1F", 31, true, floatFallback, floatFallback},
        {"$1f", 31, true, floatFallback, floatFallback},
        {"abc", intFallback, boolFallback, floatFallback, floatFallback},
        {"0,17", intFallback, boolFallback, 0.17, floatFallback},
        {"0.17", intFallback, boolFallback, floatFallback, 0.17},
        {"1E-6", intFallback, boolFallback, 1e-6, 1e-6},
        {"", intFallback, boolFallback, floatFallback, floatFallback},
        {nullptr, intFallback, boolFallback, floatFallback, floatFallback},
    };
    for (const Case& c : cases) {
        // A new object is made for each row and never saved, so no value carries over from the row
        // before.
        IniFile ini(file("t.ini"));
        if (c.value != nullptr)
            ini.writeString("Werte", "wert", c.value);
        const std::string name = c.value ? c.value : "(fehlt)";
        EXPECT_EQ(ini.readInteger("Werte", "WERT", intFallback), c.integer) << name;
        EXPECT_EQ(ini.readBool("Werte", "WERT", boolFallback), c.boolean) << name;
        // The same object is read twice with the settings switched in between. The reader has to
        // follow the settings valid at the call, not those from the time of construction or
        // writing.
        setRegionalSettings(germanSettings);
        EXPECT_EQ(ini.readFloat("Werte", "WERT", floatFallback), c.floatGerman) << name;
        setRegionalSettings(englishSettings);
        EXPECT_EQ(ini.readFloat("Werte", "WERT", floatFallback), c.floatEnglish) << name;
    }
}

TEST_F(IniFileTest, KeepsTheEncodingOfTheFile) {
    // The text already has the writer's own shape, CRLF line ends and an empty line after the
    // section. Otherwise a saved file could not equal the bytes it was read from.
    const std::u16string content = u"[Küche]\r\nspülen=Straße\r\n\r\n";
    const std::string contentUtf8 = "[Küche]\r\nspülen=Straße\r\n\r\n";
    struct Case {
        const char* what;
        int codePage;
        std::string bytes;
        TextEncoding encoding;
    };
    // A mark outranks the code page, so the marked UTF-8 file is read correctly under 1252.
    // Without a mark the encoding is reported as Ansi in both cases, even where the code page
    // itself is UTF-8.
    const Case cases[] = {
        {"no mark, code page 1252", codePageWindows1252, latin1Bytes(content), TextEncoding::Ansi},
        {"no mark, code page 65001", codePageUtf8, contentUtf8, TextEncoding::Ansi},
        {"UTF-8 mark", codePageWindows1252, "\xEF\xBB\xBF" + contentUtf8, TextEncoding::Utf8Bom},
        {"UTF-16 LE mark", codePageWindows1252, utf16Bytes(content, false),
         TextEncoding::Utf16LeBom},
        {"UTF-16 BE mark", codePageUtf8, utf16Bytes(content, true), TextEncoding::Utf16BeBom},
    };
    for (const Case& c : cases) {
        setAnsiCodePage(c.codePage);
        writeBytes(file("t.ini"), c.bytes);
        IniFile ini(file("t.ini"));
        EXPECT_EQ(ini.encoding(), c.encoding) << c.what;
        EXPECT_EQ(ini.readString("KÜCHE", "Spülen", ""), "Straße") << c.what;

        // Saving without any change must give back the same bytes, the mark included.
        ini.updateFile();
        EXPECT_EQ(readBytes(file("t.ini")), c.bytes) << c.what;
    }
}

// In the single-byte form "ü" is the byte FC, which is never valid in UTF-8, so the reader cannot
// take the file at the word of the code page and still gets "Straße". Saving does follow the code
// page: the umlauts come out as two bytes each, and the closing empty line is added.
TEST_F(IniFileTest, Windows1252FileUnderUtf8CodePageIsReadAndWrittenAsUtf8) {
    setAnsiCodePage(codePageUtf8);
    writeBytes(file("t.ini"), latin1Bytes(u"[Küche]\r\nspülen=Straße\r\n"));
    IniFile ini(file("t.ini"));
    EXPECT_EQ(ini.readString("küche", "spülen", ""), "Straße");
    ini.updateFile();
    EXPECT_EQ(readBytes(file("t.ini")), "[Küche]\r\nspülen=Straße\r\n\r\n");
}

TEST_F(IniFileTest, NewFileGetsTheAnsiCodePageWithoutMark) {
    struct Case {
        int codePage;
        std::string bytes;
    };
    // The literals are split after "\xFC" and "\xDF" because a hex escape takes in all hex digits
    // that follow, and "c" and "e" are such digits. The euro sign is byte 80 in code page 1252 and
    // has no place in Latin-1, so the row tells the two apart.
    const Case cases[] = {
        {codePageWindows1252, "[K\xFC"
                              "che]\r\nx=Stra\xDF"
                              "e \x80\r\n\r\n"},
        {codePageUtf8, "[Küche]\r\nx=Straße €\r\n\r\n"},
    };
    for (const Case& c : cases) {
        setAnsiCodePage(c.codePage);
        // Without this the second pass would read the file saved by the first. Removing a file
        // that does not exist is no error, so the first pass gets by as well.
        fs::remove(file("neu.ini"));
        IniFile ini(file("neu.ini"));
        ini.writeString("Küche", "x", "Straße €");
        ini.updateFile();
        EXPECT_EQ(ini.encoding(), TextEncoding::Ansi);
        EXPECT_EQ(readBytes(file("neu.ini")), c.bytes) << c.codePage;
    }
}

TEST_F(IniFileTest, MissingFileIsEmptyButUnreadableOrUnwritableRaises) {
    const IniFile missing(file("fehlt.ini"));
    EXPECT_EQ(missing.text(), "");
    EXPECT_FALSE(fs::exists(file("fehlt.ini")));

    fs::create_directory(file("ordner.ini"));
    // Reading happens in the constructor, so constructing the object is enough to raise the error.
    // A folder exists but cannot be read, which keeps it apart from a missing file.
    EXPECT_EQ(fileErrorOf([&] { IniFile{file("ordner.ini")}; }),
              readFailure(file("ordner.ini"), folderAsFileReason));

    writeBytes(file("datei"), "");
    // A path below a regular file counts as missing when read, so neither the constructor nor
    // writeString raises. The error comes with updateFile, the first step that touches the disk.
    IniFile belowFile(file("datei") / "x.ini");
    belowFile.writeString("A", "b", "c");
    EXPECT_EQ(fileErrorOf([&] { belowFile.updateFile(); }),
              writeFailure(file("datei") / "x.ini", fileInPathReason));
}

// A file as long as the largest activity list: its sections are given their room at once and its
// names indexed in one table, which must still find every name in any case, keep the first of
// two, continue a section named twice and survive the file object's move.
TEST_F(IniFileTest, LongFileFindsEveryNameInAnyCase) {
    setAnsiCodePage(codePageUtf8); // the source text is UTF-8
    constexpr int count = 20000;
    const char* const lineEnds[] = {"\r\n", "\n", "\r"};
    std::string text = "[Liste]\r\n";
    for (int number = 1; number <= count; ++number) {
        const std::string end = lineEnds[number % 3];
        text += "Äpfel" + std::to_string(number) + "=" + std::to_string(number) + end;
        if (number % 1000 == 0) // a later line of the same name, in other case, is hidden
            text += "äPFEL" + std::to_string(number) + "=spät" + end;
    }
    text += "[Andere]\r\nx=1\r\n[LISTE]\r\nNachtrag=1,5\r\n";
    writeBytes(file("lang.ini"), text);
    IniFile read(file("lang.ini"));
    // The source is moved from before any lookup, so an index that pointed into the old object
    // would fail in the loops below.
    const IniFile ini = std::move(read);

    // The loop asks for each name twice, once through this section reader and once through the
    // file object with the section named again. Both ways must give the same entry.
    const IniFile::SectionReader liste = ini.section("liste");
    for (int number = 1; number <= count; ++number) {
        const std::string upper = "ÄPFEL" + std::to_string(number);
        ASSERT_EQ(liste.readString(upper, "<fehlt>"), std::to_string(number)) << upper;
        ASSERT_EQ(ini.readFloat("Liste", "äpfel" + std::to_string(number), -1), number) << upper;
    }
    EXPECT_EQ(liste.readFloat("NACHTRAG", 0), 1.5);
    EXPECT_EQ(liste.readString("Äpfel0", "<fehlt>"), "<fehlt>");
    EXPECT_EQ(ini.readInteger("andere", "X", 0), 1);
    // The count takes in the hidden lines: 20000 names, 20 repeated ones at every thousandth, and
    // Nachtrag from the continued section make 20021.
    EXPECT_EQ(ini.keys("Liste").size(), std::size_t{count + count / 1000 + 1});
}

} // namespace
