// The activity list: built-in table, the first-start file and the user's own file.
#include "model/activitylist.h"
#include "platform/errors.h"
#include "platform/regional.h"
#include "platform/textcodec.h"

#include "deepfolders.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace {

const std::string firstStartFixture =
    std::string(BRENNWERK_TEST_DATA) + "/taetigkeiten_first_start_cp1252.ini";

class ActivityListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setRegionalSettings(platform::germanSettings);
        platform::setAnsiCodePage(platform::codePageWindows1252);
    }
    void TearDown() override { platform::setAnsiCodePage(platform::codePageUtf8); }

    std::filesystem::path file() const { return folder / activityFileName; }
    void writeFile(std::string_view lines) const { writeBytes(file(), lines); }
    std::vector<Taetigkeitsrec> build() const {
        std::vector<Taetigkeitsrec> liste;
        buildTaetigkeitsliste(liste, folder.path());
        return liste;
    }

    TempDir folder;
};

TEST_F(ActivityListTest, FirstStartCreatesTheFileFromTheBuiltInTable) {
    const std::vector<Taetigkeitsrec> liste = build();

    EXPECT_EQ(readBytes(file()), readBytes(firstStartFixture));
    ASSERT_EQ(liste.size(), 45u);
    EXPECT_EQ(liste, builtinActivities());
    EXPECT_EQ(liste[5].Taetigkeit, "Geschirr spülen");
    EXPECT_EQ(liste[23].Taetigkeit, "Geschirr spülen");
    EXPECT_EQ(liste[6].Taetigkeit, "Schreiben");
    EXPECT_EQ(liste[22].Taetigkeit, "Schreiben");
    EXPECT_DOUBLE_EQ(liste[22].Energiew, 2.1);
}

TEST_F(ActivityListTest, FirstStartUnderUtf8WritesTheSameLinesInUtf8) {
    platform::setAnsiCodePage(platform::codePageUtf8);
    build();
    const std::string expected =
        platform::decodeText(readBytes(firstStartFixture), platform::TextEncoding::Ansi);
    EXPECT_EQ(readBytes(file()), expected);
}

TEST_F(ActivityListTest, ReadsTheUsersListAndLeavesTheFileAsTheUserWroteIt) {
    const std::string userFile =
        "; meine Liste\r\n"
        "[Anzahl]\r\nAnzahl=3\r\n\r\n"
        "[Taetigkeiten]\r\n"
        "Taetigkeit1=Joggen\r\nEnergie-Frau1=30,5\r\nEnergie-Mann1=32\r\n"
        "; ein Kommentar\r\n"
        "  Taetigkeit2 =  Lesen \r\nEnergie-Frau2=0,5\r\nEnergie-Mann2=0,6\r\n"
        "Taetigkeit3=Kochen\r\nEnergie-Frau3=4\r\nEnergie-Mann3=4,5\r\n";
    writeFile(userFile);

    const std::vector<Taetigkeitsrec> liste = build();

    const std::vector<Taetigkeitsrec> expected{
        {"Joggen", 30.5, 32}, {"Lesen", 0.5, 0.6}, {"Kochen", 4, 4.5}};
    EXPECT_EQ(liste, expected);
    EXPECT_EQ(readBytes(file()), userFile) << "comments and layout must survive a start";
}

// A settings folder deeper than 260 characters (an application-data folder redirected deep into
// a server's share, say): the user's list there is read, never taken for missing and written anew.
TEST_F(ActivityListTest, AUsersListDeepDownIsReadAndNotWrittenAnew) {
    const std::filesystem::path deep = makeFolderOfLength(folder.path(), 300);
    ASSERT_FALSE(deep.empty());
    const std::string userFile = "[Anzahl]\r\nAnzahl=1\r\n\r\n[Taetigkeiten]\r\n"
                                 "Taetigkeit1=Rudern\r\nEnergie-Frau1=25\r\nEnergie-Mann1=28\r\n";
    platform::writeFileAtomically(deep / activityFileName, userFile);

    std::vector<Taetigkeitsrec> liste;
    buildTaetigkeitsliste(liste, deep);

    EXPECT_EQ(liste, (std::vector<Taetigkeitsrec>{{"Rudern", 25, 28}}));
    EXPECT_EQ(platform::readWholeFile(deep / activityFileName), userFile);
    removeFolderTree(folder.path(), deep);
}

// One file that exercises every rule of reading the list; the comments say which line shows
// what. The names match as in any of the program's INI files.
TEST_F(ActivityListTest, ReadsTheListByTheRulesOfTheProgramsIniFiles) {
    writeFile("Taetigkeit1=vor dem ersten Abschnitt\r\n"   // skipped
              "[Taetigkeiten]\r\n"                         //
              "  TAETIGKEIT1 = Rudern \r\n"                // other case, blanks around
              "Taetigkeit1=zweites Rudern\r\n"             // the first of two counts
              "energie-frau1=7,5\n"                        // LF alone
              "; Energie-Mann1=99\r\n"                     // a comment
              "Taetigkeit03=führende Null\r\n"             // not the key of 3
              "Taetigkeit+2=Vorzeichen\r\n"                // nor of 2
              "Taetigkeit2\r\n"                            // no "=": skipped
              "Energie-Mann1=8\r"                          // CR alone
              "Taetigkeit4=jenseits der Anzahl\r\n"        // beyond the count
              "[Anzahl]\r\n"                               // the count after the entries
              "Anzahl=3\r\n"                               //
              "anzahl=1\r\n"                               // hidden by the first
              "[Andere]\r\n"                               //
              "Taetigkeit2=in einem anderen Abschnitt\r\n" // not in the list's section
              "Anzahl=9\r\n"                               // nor in the count's
              "[taetigkeiten]\r\n"                         // continues the list
              "Taetigkeit2=Lesen im Sitzen\r\n"            //
              "Energie-Frau2=wenig\r\n"                    // no number: 0
              "Energie-Mann2=1,5E1\r\n"                    // exponent
              "XTaetigkeit3=kein Schlüssel der Liste");    // no line end at all

    const std::vector<Taetigkeitsrec> expected{
        {"Rudern", 7.5, 8}, {"Lesen im Sitzen", 0, 15}, {"", 0, 0}};
    EXPECT_EQ(build(), expected);
}

TEST_F(ActivityListTest, ReadsTheListInEveryEncodingOfTheProgramsFiles) {
    struct Case {
        const char* name;
        int codePage;
        std::string bytes;
    };
    const std::string lines = "[Anzahl]\r\nAnzahl=1\r\n[Taetigkeiten]\r\nTaetigkeit1=Bügeln\r\n";
    const auto utf16 = [](bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : std::u16string_view(
                 u"[Anzahl]\r\nAnzahl=1\r\n[Taetigkeiten]\r\nTaetigkeit1=Bügeln\r\n")) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const Case cases[] = {
        {"Windows-1252", platform::codePageWindows1252,
         "[Anzahl]\r\nAnzahl=1\r\n[Taetigkeiten]\r\nTaetigkeit1=B\xFCgeln\r\n"},
        {"UTF-8 without mark", platform::codePageUtf8, lines},
        {"not UTF-8: read as Windows-1252", platform::codePageUtf8,
         "[Anzahl]\r\nAnzahl=1\r\n[Taetigkeiten]\r\nTaetigkeit1=B\xFCgeln\r\n"},
        {"UTF-8 with mark", platform::codePageWindows1252, "\xEF\xBB\xBF" + lines},
        {"UTF-16 LE", platform::codePageWindows1252, utf16(false)},
        {"UTF-16 BE", platform::codePageWindows1252, utf16(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setAnsiCodePage(c.codePage);
        writeFile(c.bytes);
        const std::vector<Taetigkeitsrec> liste = build();
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(liste[0].Taetigkeit, "Bügeln");
    }
}

TEST_F(ActivityListTest, CountDecidesTheLengthOfTheList) {
    struct Case {
        const char* name;
        std::string countLine;
        std::size_t expectedLength;
    };
    const Case cases[] = {
        {"more than the entries", "Anzahl=50", 50}, {"fewer than the entries", "Anzahl=2", 2},
        {"hexadecimal", "Anzahl=$2D", 45},          {"missing", "", 0},
        {"not a number", "Anzahl=viele", 0},        {"zero", "Anzahl=0", 0},
    };
    std::string entries = "[Taetigkeiten]\r\n";
    for (int i = 1; i <= 45; ++i)
        entries += "Taetigkeit" + std::to_string(i) + "=T" + std::to_string(i) +
                   "\r\nEnergie-Frau" + std::to_string(i) + "=1\r\nEnergie-Mann" +
                   std::to_string(i) + "=2\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Anzahl]\r\n" + c.countLine + "\r\n" + entries);
        const std::vector<Taetigkeitsrec> liste = build();
        ASSERT_EQ(liste.size(), c.expectedLength);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const Taetigkeitsrec expected = i < 45
                                                ? Taetigkeitsrec{"T" + std::to_string(i + 1), 1, 2}
                                                : Taetigkeitsrec{"", 0, 0};
            EXPECT_EQ(liste[i], expected) << "entry " << i;
        }
    }
}

TEST_F(ActivityListTest, NumbersFollowTheRegionalDecimalSeparator) {
    writeFile("[Anzahl]\r\nAnzahl=1\r\n[Taetigkeiten]\r\nTaetigkeit1=Ruhen im Liegen\r\n"
              "Energie-Frau1=0,17\r\nEnergie-Mann1=0.21\r\n");

    const Taetigkeitsrec german = build().at(0);
    EXPECT_DOUBLE_EQ(german.Energiew, 0.17);
    EXPECT_DOUBLE_EQ(german.Energiem, 0) << "a point is no decimal separator in German settings";

    platform::setRegionalSettings(platform::englishSettings);
    const Taetigkeitsrec english = build().at(0);
    EXPECT_DOUBLE_EQ(english.Energiew, 0);
    EXPECT_DOUBLE_EQ(english.Energiem, 0.21);
}

TEST_F(ActivityListTest, FailuresLeaveTheBuiltInListAndRaise) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        bool rangeError;
    };
    const Case cases[] = {
        {"negative count", [](const auto& path) { writeBytes(path, "[Anzahl]\r\nAnzahl=-1\r\n"); },
         true},
        {"absurd count",
         [](const auto& path) { writeBytes(path, "[Anzahl]\r\nAnzahl=2000000000\r\n"); }, true},
        {"file is a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file());
        c.prepare(file());
        std::vector<Taetigkeitsrec> liste;
        try {
            buildTaetigkeitsliste(liste, folder.path());
            ADD_FAILURE() << "no error raised";
        } catch (const platform::RangeError& error) {
            EXPECT_TRUE(c.rangeError);
            EXPECT_STREQ(error.what(), "Fehler bei Bereichsprüfung");
        } catch (const platform::FileError& error) {
            EXPECT_FALSE(c.rangeError);
            EXPECT_NE(std::string(error.what()).find("taetigkeiten.ini"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(liste, builtinActivities());
    }
}

TEST_F(ActivityListTest, AFolderThatCannotBeCreatedIsReportedWhenTheFileIsWritten) {
    writeBytes(folder / "kein-ordner", "x");
    std::vector<Taetigkeitsrec> liste;
    EXPECT_THROW(buildTaetigkeitsliste(liste, folder / "kein-ordner" / "brennwerk"),
                 platform::FileError);
    EXPECT_EQ(liste, builtinActivities());
}

} // namespace
