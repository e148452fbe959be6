// The day file's format: the bytes written for a day, the same file under every regional setting,
// and the days no file can hold.
#include "initext.h"

#include "model/dayfile.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const SavedDay mondayGerman{{72.5, 175, 25, 1, false},
                            {{"Gehen 4 km/h", "14,6", "60", "1051,2"},
                             {"Schlafen", "0,0", "1380", "0,0"},
                             {"Fast ausschließlich sitzend", "-10,6", "1440", "-1832,5"}}};

const std::string mondayBytes = "\xEF\xBB\xBF" + iniText({"[Brennwerk-Tag]",
                                                          "Version=1",
                                                          "",
                                                          "[Person]",
                                                          "gewicht=72.5",
                                                          "groesse=175",
                                                          "alter=25",
                                                          "geschlecht=1",
                                                          "usepal=0",
                                                          "",
                                                          "[Tabelle]",
                                                          "Zeilen=3",
                                                          "Taetigkeit1=Gehen 4 km/h",
                                                          "Leistung1=14.6",
                                                          "Dauer1=60",
                                                          "Energie1=1051.2",
                                                          "Taetigkeit2=Schlafen",
                                                          "Leistung2=0.0",
                                                          "Dauer2=1380",
                                                          "Energie2=0.0",
                                                          "Taetigkeit3=Fast ausschließlich sitzend",
                                                          "Leistung3=-10.6",
                                                          "Dauer3=1440",
                                                          "Energie3=-1832.5",
                                                          ""});

class DayFileFormatTest : public ::testing::Test {
protected:
    void TearDown() override { platform::setRegionalSettings(platform::germanSettings); }
};

TEST_F(DayFileFormatTest, ADayIsWrittenInUtf8WithDecimalPointsWhateverTheSettings) {
    platform::setRegionalSettings(platform::germanSettings);
    EXPECT_EQ(dayFileBytes(mondayGerman), mondayBytes);

    // Read under English settings, the table shows the same numbers with a point, and written
    // from there it is the same file.
    platform::setRegionalSettings(platform::englishSettings);
    const SavedDay english = parseDayFile(mondayBytes, "montag.brennwerk");
    EXPECT_EQ(english.person, mondayGerman.person);
    ASSERT_EQ(english.rows.size(), 3u);
    EXPECT_EQ(english.rows[0], (TableRow{"Gehen 4 km/h", "14.6", "60", "1051.2"}));
    EXPECT_EQ(english.rows[2].energy, "-1832.5");
    EXPECT_EQ(dayFileBytes(english), mondayBytes);

    platform::setRegionalSettings(platform::germanSettings);
    EXPECT_EQ(parseDayFile(mondayBytes, "montag.brennwerk"), mondayGerman);
}

// A later version may add sections and keys; this one reads what it knows. Names and keys match
// without regard to case, blanks and comments count for nothing, as in every INI file.
TEST_F(DayFileFormatTest, TheReaderTakesTheProgramsIniRules) {
    const std::string edited =
        "\xEF\xBB\xBF" +
        iniText({"[brennwerk-tag]", "version = 1", "; von Hand", "", "[Diagramm]", "Farbe=rot",
                 "[PERSON]", "Gewicht=72.5", "groesse=175", "alter=25", "geschlecht=1", "usepal=0",
                 "Notiz=Montag", "[tabelle]", "zeilen=0"});
    const SavedDay day = parseDayFile(edited, "x");
    EXPECT_EQ(day.person, mondayGerman.person);
    EXPECT_TRUE(day.rows.empty());
}

TEST_F(DayFileFormatTest, ADayNoFileCouldHoldIsRefusedWhenSaved) {
    SavedDay withTab = mondayGerman;
    withTab.rows[1].name = "Schla\tfen";
    EXPECT_THROW(
        {
            try {
                dayFileBytes(withTab);
            } catch (const DayFileError& error) {
                EXPECT_STREQ(error.what(), "Der Tag kann nicht gespeichert werden: Der Name in "
                                           "Zeile 2 der Tabelle enthält Steuerzeichen.");
                throw;
            }
        },
        DayFileError);

    // A row made of typed values far beyond any day (a weight of 10^12 kg, the minutes that
    // "Vervollständigen" adds to rows of negative minutes) would give a file the program refuses
    // to open; the bounds themselves are kept and read back.
    struct Row {
        TableRow row;
        const char* refusal; // nullptr: saved and read back unchanged
    };
    const Row rows[] = {
        {{"Gehen", "14,6", "60", "1000000000000000,0"}, nullptr},
        {{"Gehen", "-1000000000000000,0", "60", "0,0"}, nullptr},
        {{"Gehen", "14,6", "2147483647", "0,0"}, nullptr},
        {{"Gehen", "14,6", "-2147483648", "0,0"}, nullptr},
        {{"Gehen", "14,6", "60", "1500000000000000,0"},
         "Zeile 1 der Tabelle enthält eine Zahl außerhalb von ±10^15: 1500000000000000,0"},
        {{"Gehen", "-2000000000000000,0", "60", "0,0"},
         "Zeile 1 der Tabelle enthält eine Zahl außerhalb von ±10^15: -2000000000000000,0"},
        {{"Schlafen", "0,0", "2147483648", "0,0"},
         "Zeile 1 der Tabelle enthält eine Minutenzahl außerhalb von -2147483648 bis 2147483647: "
         "2147483648"},
        {{"Schlafen", "0,0", "-2147483649", "0,0"},
         "Zeile 1 der Tabelle enthält eine Minutenzahl außerhalb von -2147483648 bis 2147483647: "
         "-2147483649"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row.rate + " " + row.row.minutes + " " + row.row.energy);
        SavedDay day = mondayGerman;
        day.rows = {row.row};
        if (!row.refusal) {
            EXPECT_EQ(parseDayFile(dayFileBytes(day), "x"), day);
            continue;
        }
        try {
            dayFileBytes(day);
            ADD_FAILURE() << "saved";
        } catch (const DayFileError& error) {
            EXPECT_EQ(error.what(),
                      "Der Tag kann nicht gespeichert werden: " + std::string(row.refusal));
        }
    }

    SavedDay tooLong = mondayGerman;
    tooLong.rows.assign(maxDayRows + 1, mondayGerman.rows[0]);
    EXPECT_THROW(dayFileBytes(tooLong), DayFileError);
    tooLong.rows.resize(maxDayRows); // the limit itself is kept and read back
    EXPECT_EQ(parseDayFile(dayFileBytes(tooLong), "x").rows.size(), maxDayRows);
}

} // namespace
