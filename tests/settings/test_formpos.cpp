// The form state store on a window with every kind of control: the file it writes, what comes
// back, the backup that replaces a damaged file, and files that cannot be read or written.
#include "fileerrors.h"
#include "filesizelimit.h"
#include "initext.h"
#include "kindsform.h"
#include "systemspelling.h"

#include "platform/errors.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "platform/textcodec.h"
#include "settings/datetimenumber.h"
#include "settings/formpos.h"

#include "qtprinters.h"
#include "tempdir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The path edit holds its folder in the system's own spelling.
const std::string storedFolderLine = "ordner=" + nativePath("/tmp/daten");

const std::string savedKindsForm = iniText({
    "[Testform]",
    "SektionVorhanden=1",
    "name=Anna",
    "betrag=2,5",
    "ort=Berlin",
    storedFolderLine,
    "farbe=gruen",
    "farbeI=1",
    "merken=1",
    "stufe=0",
    "auswahl=2",
    "optionen=3",
    "optionen0=0",
    "optionen1=1",
    "optionen2=0",
    "raster=1",
    "termin=45352,75",
    "lautstaerke=30",
    "",
    "[Check]",
    "WroteSuccesful=1",
    "",
});

// A file that holds the window's section and the completion mark, with the given control lines.
std::string completeFile(std::initializer_list<std::string_view> controlLines) {
    std::string text = iniText({"[Testform]", "SektionVorhanden=1"});
    for (std::string_view line : controlLines)
        text.append(line).append("\r\n");
    return text + iniText({"", "[Check]", "WroteSuccesful=1", ""});
}

class FormStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setRegionalSettings(platform::germanSettings);
        platform::setAnsiCodePage(platform::codePageWindows1252);
    }
    void TearDown() override { platform::setRegionalSettings(previousSettings); }

    void save() { SaveComponents(form, file, "Testform"); }
    bool restore() { return RestoreComponents(form, file, "Testform"); }

    // The state of the window after restoring from the file with the given content.
    QStringList restoredFrom(const std::string& content) {
        writeBytes(file, content);
        EXPECT_TRUE(restore());
        return form.state();
    }

    TempDir folder;
    const fs::path file = folder / "brennwerk.ini";
    const fs::path backup = folder / "brennwerk.bak";
    KindsForm form;
    const QStringList designState = form.state();

private:
    platform::RegionalSettings previousSettings = platform::regionalSettings();
};

TEST_F(FormStateTest, SavingWritesEveryStoredControlInTheOrderOfCreation) {
    save();
    EXPECT_EQ(readBytes(file), savedKindsForm);
    EXPECT_FALSE(fs::exists(backup)) << "only a start makes the backup";
}

TEST_F(FormStateTest, SavingKeepsTheFileOtherSectionsAndKeysInPlace) {
    writeBytes(file, iniText({"[Andere]", "wert=7", "", "[Testform]", "lautstaerke=99",
                              "fremd=bleibt", "", "[Check]", "WroteSuccesful=1", ""}));
    save();
    EXPECT_EQ(readBytes(file), iniText({"[Andere]",
                                        "wert=7",
                                        "",
                                        "[Testform]",
                                        "lautstaerke=30",
                                        "fremd=bleibt",
                                        "SektionVorhanden=1",
                                        "name=Anna",
                                        "betrag=2,5",
                                        "ort=Berlin",
                                        storedFolderLine,
                                        "farbe=gruen",
                                        "farbeI=1",
                                        "merken=1",
                                        "stufe=0",
                                        "auswahl=2",
                                        "optionen=3",
                                        "optionen0=0",
                                        "optionen1=1",
                                        "optionen2=0",
                                        "raster=1",
                                        "termin=45352,75",
                                        "",
                                        "[Check]",
                                        "WroteSuccesful=1",
                                        ""}));
}

TEST_F(FormStateTest, RestoringBringsBackEveryKindAndNothingElse) {
    save();
    form.changeEverything();
    const QStringList changed = form.state();
    EXPECT_TRUE(restore());
    // The spin box and the edits without name or in the dialog are no stored controls of the
    // window: they keep the user's values.
    EXPECT_EQ(form.state(),
              designState.mid(0, KindsForm::storedLines) + changed.mid(KindsForm::storedLines));
}

TEST_F(FormStateTest, ASectionNotMarkedAsSavedRestoresNothing) {
    for (const char* mark : {"SektionVorhanden=0", "SektionVorhanden=nein", ""}) {
        SCOPED_TRACE(mark);
        writeBytes(file, iniText({"[Testform]", mark, "name=Bernd", "lautstaerke=80", "", "[Check]",
                                  "WroteSuccesful=1", ""}));
        EXPECT_FALSE(restore());
        EXPECT_EQ(form.state(), designState);
    }
}

TEST_F(FormStateTest, MissingOrUnreadableValuesLeaveTheControlsAsTheyAre) {
    EXPECT_EQ(restoredFrom(completeFile({})), designState);
    EXPECT_EQ(
        restoredFrom(completeFile({"betrag=abc", "farbeI=eins", "merken=ja", "stufe=1,5",
                                   "auswahl=zwei", "optionen=viele", "optionen1=nein",
                                   "raster=vielleicht", "termin=morgen", "lautstaerke=laut"})),
        designState);
}

// Each case: the lines of the file, the control's line of the state, what it shows afterwards.
struct RestoreCase {
    std::initializer_list<std::string_view> lines;
    int stateLine;
    std::string expected;
};

TEST_F(FormStateTest, RestoredValuesTakeEffectAsIfSetByTheProgram) {
    const RestoreCase cases[] = {
        // The index comes first, the text after it: a typed text stands beside the selection.
        {{"farbeI=2", "farbe=frei getippt"}, 4, "farbe=frei getippt 2"},
        {{"farbeI=0"}, 4, "farbe=rot 0"},
        {{"farbeI=9"}, 4, "farbe= -1"},
        {{"farbeI=-7", "farbe=gelb"}, 4, "farbe=gelb -1"},
        // A numeric edit shows the saved number exactly, whatever its decimals, and takes no
        // text.
        {{"betrag=1,25"}, 1, "betrag=1,25 1.25"},
        {{"betrag=1.25"}, 1, "betrag=2,5 2.5"},
        {{"betrag=-1234,5"}, 1, "betrag=-1234,5 -1234.5"},
        {{"stufe=7"}, 6, "stufe=2"},
        {{"stufe=-5"}, 6, "stufe=-1"},
        {{"stufe=$1"}, 6, "stufe=1"},
        {{"auswahl=7"}, 7, "auswahl=-1"},
        {{"optionen=5", "optionen0=1", "optionen1=1", "optionen2=1", "optionen3=1"},
         8,
         "optionen=111 -1"},
        {{"optionen=2", "optionen0=1", "optionen2=1"}, 8, "optionen=110 -1"},
        {{"optionen=-1", "optionen0=1"}, 8, "optionen=010 -1"},
        {{"optionen=1", "optionen0=1"}, 8, "optionen=110 -1"},
        {{"raster=0"}, 9, "raster=0"},
        {{"termin=-1,25"}, 10, "termin=1899-12-29T06:00:00.000"},
        {{"termin=0,5"}, 10, "termin=1899-12-30T12:00:00.000"},
        {{"termin=1E300"}, 10, "termin=2024-03-01T18:00:00.000"},
        {{"lautstaerke=150"}, 11, "lautstaerke=100"},
        {{"name="}, 0, "name="},
        {{"ort=  Bonn  "}, 2, "ort=Bonn"},
        {{"ordner=/srv/neu"}, 3, "ordner=" + nativePath("/srv/neu")},
    };
    for (const RestoreCase& example : cases) {
        KindsForm fresh;
        SCOPED_TRACE(example.expected);
        writeBytes(file, completeFile(example.lines));
        ASSERT_TRUE(RestoreComponents(fresh, file, "Testform"));
        EXPECT_EQ(fresh.state()[example.stateLine], QString::fromStdString(example.expected));
    }
}

TEST_F(FormStateTest, ACheckBoxRunsItsHandlerExactlyWhenItsCheckChanges) {
    QSignalSpy toggled(form.merken, &QCheckBox::toggled);
    EXPECT_TRUE(restoredFrom(completeFile({"merken=1"})).contains("merken=1"));
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_TRUE(restoredFrom(completeFile({"merken=0"})).contains("merken=0"));
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(restoredFrom(completeFile({"merken=5"})).contains("merken=1"));
    EXPECT_EQ(toggled.count(), 2);
}

TEST_F(FormStateTest, TextsStandInTheFileInItsCodePage) {
    form.name->setText(QStringLiteral("Jürgen Größe"));
    save();
    EXPECT_NE(readBytes(file).find("\r\nname=J\xFC"
                                   "rgen Gr\xF6\xDF"
                                   "e\r\n"),
              std::string::npos);
    form.name->clear();
    EXPECT_TRUE(restore());
    EXPECT_EQ(form.name->text(), "Jürgen Größe");
}

TEST_F(FormStateTest, NamesMatchWithoutRegardToCase) {
    writeBytes(file, iniText({"[TESTFORM]", "sektionvorhanden=1", "NAME=Clara", "", "[check]",
                              "wrotesuccesful=1", ""}));
    EXPECT_TRUE(restore());
    EXPECT_EQ(form.name->text(), "Clara");
}

TEST_F(FormStateTest, TheDecimalSeparatorOfTheSettingsDecidesWhetherANumberReads) {
    platform::setRegionalSettings(platform::englishSettings);
    EXPECT_EQ(restoredFrom(completeFile({"betrag=1,5"}))[1], "betrag=2,5 2.5") << "unchanged";
    EXPECT_EQ(restoredFrom(completeFile({"betrag=1.5"}))[1], "betrag=1.5 1.5");
    save();
    EXPECT_NE(readBytes(file).find("\r\nbetrag=1.5\r\n"), std::string::npos);
}

// Starting and ending

TEST_F(FormStateTest, TheFirstStartRestoresNothingAndMakesNoBackup) {
    EXPECT_FALSE(restore());
    EXPECT_EQ(form.state(), designState);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(backup));
}

TEST_F(FormStateTest, EachStartWithACompleteFileRefreshesTheBackupWithIt) {
    save();
    writeBytes(backup, "ein alter Stand");
    EXPECT_TRUE(restore());
    EXPECT_EQ(readBytes(backup), savedKindsForm);
    EXPECT_EQ(readBytes(file), savedKindsForm);
}

// Each case damages the saved file (no content: the file is gone); the next start takes the
// backup.
struct Damage {
    const char* what;
    std::optional<std::string> (*damaged)(const std::string& saved);
};

std::string without(const std::string& text, std::string_view part) {
    std::string result = text;
    result.erase(result.find(part), part.size());
    return result;
}

const Damage damages[] = {
    {"mark removed",
     [](const std::string& s) -> std::optional<std::string> {
         return without(s, "WroteSuccesful=1\r\n");
     }},
    {"mark 0",
     [](const std::string& s) -> std::optional<std::string> {
         return without(s, "WroteSuccesful=1") + "WroteSuccesful=0";
     }},
    {"mark unreadable",
     [](const std::string& s) -> std::optional<std::string> {
         return without(s, "WroteSuccesful=1") + "WroteSuccesful=ja";
     }},
    {"cut in half",
     [](const std::string& s) -> std::optional<std::string> { return s.substr(0, s.size() / 2); }},
    {"emptied", [](const std::string&) -> std::optional<std::string> { return std::string(); }},
    {"deleted", [](const std::string&) -> std::optional<std::string> { return std::nullopt; }},
};

TEST_F(FormStateTest, AnIncompleteFileIsReplacedByTheBackupAndRestoredFromIt) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        KindsForm saved;
        SaveComponents(saved, file, "Testform");
        ASSERT_TRUE(RestoreComponents(saved, file, "Testform")); // the start that made the backup
        saved.changeEverything();
        SaveComponents(saved, file, "Testform");
        if (const auto damaged = damage.damaged(readBytes(file)))
            writeBytes(file, *damaged);
        else
            fs::remove(file);

        KindsForm next;
        next.changeEverything();
        EXPECT_TRUE(RestoreComponents(next, file, "Testform"));
        EXPECT_EQ(next.state().mid(0, KindsForm::storedLines),
                  designState.mid(0, KindsForm::storedLines));
        EXPECT_EQ(readBytes(file), savedKindsForm);
        EXPECT_EQ(readBytes(backup), savedKindsForm);
    }
}

TEST_F(FormStateTest, AnEmptyFileWithoutBackupRestoresNothingAndStaysAsItIs) {
    writeBytes(file, "");
    EXPECT_FALSE(restore());
    EXPECT_EQ(form.state(), designState);
    EXPECT_EQ(readBytes(file), "");
    EXPECT_FALSE(fs::exists(backup));
}

// Failures

TEST_F(FormStateTest, AFileThatCannotBeReadRaisesAGermanErrorAndChangesNothing) {
    fs::create_directory(file);
    const std::function<void()> steps[] = {[this] { save(); }, [this] { restore(); }};
    for (const auto& step : steps) {
        try {
            step();
            ADD_FAILURE() << "no error";
        } catch (const platform::FileError& error) {
            EXPECT_EQ(std::string(error.what()), readFailure(file, folderAsFileReason));
        }
    }
    EXPECT_EQ(form.state(), designState);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(backup));
}

TEST_F(FormStateTest, ASaveThatFailsHalfwayLeavesTheOldFileWhole) {
#ifdef _WIN32
    GTEST_SKIP() << fileSizeLimitMissing;
#else
    save();
    form.changeEverything();
    try {
        const FileSizeLimit fullDisk(64);
        save();
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(std::string(error.what()), writeFailure(file, "Die Datei ist zu groß"));
    }
    EXPECT_EQ(readBytes(file), savedKindsForm);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no half-written file stays behind";
#endif
}

TEST_F(FormStateTest, ASaveIntoAMissingFolderRaisesAGermanError) {
    const fs::path lost = folder / "fehlt" / "brennwerk.ini";
    try {
        SaveComponents(form, lost, "Testform");
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  writeFailure(lost, "Das System kann den angegebenen Pfad nicht finden"));
    }
    EXPECT_FALSE(RestoreComponents(form, lost, "Testform"));
}

// The file's name and the numbers of dates

TEST(SettingsFileName, FollowsTheProgramFile) {
    const fs::path folder = fs::path("/home/anna/.config/Ostrilo/brennwerk/");
    EXPECT_EQ(settingsFileFor(folder, "/opt/bin/brennwerk.exe"), folder / "brennwerk.ini");
    EXPECT_EQ(settingsFileFor(folder, "/opt/bin/brennwerk"), folder / "brennwerk.ini");
    EXPECT_EQ(settingsFileFor(folder, "/opt/v1.2/brenn.werk.exe"), folder / "brenn.werk.ini");
    EXPECT_EQ(backupFileOf(folder / "brennwerk.ini"), folder / "brennwerk.bak");
}

TEST(SettingsFileName, LiesInTheSettingsFolderOfTheRunningProgram) {
    platform::initSettingsFolder();
    initSettingsFile();
    EXPECT_EQ(SettingsFile(), platform::SettingsFolder() / "settings_test_formpos.ini");
}

TEST(DateTimeNumber, CountsDaysFromTheLastDaysOf1899) {
    struct Case {
        QDateTime moment;
        double days;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2},
        {QDateTime(QDate(2024, 3, 1), QTime(18, 0)), 45352.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1800, 1, 1), QTime(12, 0)), -36522.5},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(daysSince1899(example.moment), example.days);
        EXPECT_EQ(dateTimeOfDays(example.days), example.moment);
    }
    const QDateTime withMs(QDate(2001, 9, 9), QTime(1, 46, 40, 123));
    EXPECT_EQ(dateTimeOfDays(daysSince1899(withMs)), withMs);
    // A time a hair before midnight is the next day.
    EXPECT_EQ(dateTimeOfDays(45352.9999999999), QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    EXPECT_EQ(dateTimeOfDays(-1.9999999999), QDateTime(QDate(1899, 12, 28), QTime(0, 0)));
    EXPECT_FALSE(dateTimeOfDays(1e300).isValid());
}

} // namespace
