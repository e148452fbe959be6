// Files in the settings folder that cannot be read or written, or that a crash cut short: a
// German error where the program reports one, the old file intact, and the program goes on.
#include "faultfixture.h"
#include "mainformsettings.h"
#include "ordinaryuser.h"

#include "settings/featuresettings.h"

#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;

// What a file or folder is, to see that the program left it alone.
std::string descriptionOf(const fs::path& path) {
    const fs::file_status status = fs::status(path);
    std::string description = std::to_string(static_cast<int>(status.type())) + " " +
                              std::to_string(static_cast<int>(status.permissions()));
    if (status.type() == fs::file_type::regular)
        description += " " + readBytes(path);
    return description;
}

// A settings file that the user may write is not rewritten in place either: a save cut short
// there would break it. The message then says why.
TEST_F(FaultTest, AFolderThatCannotBeWrittenIsReportedAndTheSavedValuesStay) {
    const std::string saved = mainFormSettings({.gewicht = "90", .alter = "41", .geschlecht = "0"});
    const std::string folderName = platform::pathToUtf8(settingsFile().parent_path());
    struct Case {
        const char* what;
        fs::perms settingsFileRights;
        std::string settingsReason;
    };
    const Case cases[] = {
        {"settings file the user may read only",
         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         "Zugriff verweigert"},
        {"settings file the user may write", fs::perms::all,
         "Zugriff verweigert im Ordner \"" + folderName +
             "\" (die Datei wird über eine neue Datei im selben Ordner ersetzt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(folder(), fs::perms::all);
        fs::remove(settingsFile());
        writeBytes(settingsFile(), saved);
        fs::permissions(settingsFile(), c.settingsFileRights);
        fs::permissions(folder(), readAndEnter);
        errors.clear();
        const std::vector<std::string> expectedErrors = {
            writeFailure(activityFile(), "Zugriff verweigert"),
            writeFailure(settingsFile(), c.settingsReason)};
        {
            const AsOrdinaryUser ordinaryUser;
            createWindows();
            EXPECT_EQ(errors, std::vector<std::string>{expectedErrors.front()});
            EXPECT_EQ(form->gewicht->text(), "90") << "the saved values come back all the same";
            expectTheProgramCalculates();
            form->gewicht->setText(QStringLiteral("95"));
            form.reset();
        }
        EXPECT_EQ(errors, expectedErrors);
        EXPECT_EQ(readBytes(settingsFile()), saved);
        EXPECT_EQ(fileNames(), std::set<std::string>{settingsFile().filename().string()})
            << "neither a backup nor a temporary file could have been made";
    }
}

struct ActivityFileFault {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

const ActivityFileFault activityFileFaults[] = {
    {"no right to read it",
     [](const fs::path& file) {
         writeBytes(file, "[Anzahl]\r\nAnzahl=1\r\n\r\n[Taetigkeiten]\r\nTaetigkeit1=Lesen\r\n");
         fs::permissions(file, fs::perms::owner_write);
     },
     "Zugriff verweigert"},
    {"a folder",
     [](const fs::path& file) {
         fs::create_directory(file);
         writeBytes(file / "notiz.txt", "bleibt");
     },
     "Ist ein Verzeichnis"},
};

TEST_F(FaultTest, AnActivityFileThatCannotBeReadIsReportedAndLeftAsItIs) {
    fs::permissions(folder(), fs::perms::all);
    for (const ActivityFileFault& fault : activityFileFaults) {
        SCOPED_TRACE(fault.what);
        fs::remove_all(activityFile());
        fault.make(activityFile());
        const std::string before = descriptionOf(activityFile());
        errors.clear();
        {
            const AsOrdinaryUser ordinaryUser;
            createWindows();
            EXPECT_EQ(errors, std::vector<std::string>{readFailure(activityFile(), fault.reason)});
            EXPECT_EQ(form->taetigkeit->count(), 0) << "the set-up stops at the activity list";
            expectTheProgramCalculates();
            form->gewicht->setText(QStringLiteral("95"));
            form.reset();
        }
        EXPECT_EQ(errors.size(), 1u) << "the values are saved at the end as always";
        EXPECT_NE(readBytes(settingsFile()).find("gewicht=95\r\n"), std::string::npos);
        EXPECT_EQ(descriptionOf(activityFile()), before);
    }
    EXPECT_TRUE(fs::exists(activityFile() / "notiz.txt"));
}

TEST_F(FaultTest, ASettingsFileCutShortAtAnyByteGivesTheBackupOrTheWholeFile) {
    const std::string backedUp =
        mainFormSettings({.gewicht = "90", .alter = "41", .geschlecht = "0"});
    const std::string latest =
        mainFormSettings({.gewicht = "50", .alter = "63", .geschlecht = "1"});
    const std::string_view mark = "WroteSuccesful=1";
    const std::size_t completeFrom = latest.find(mark) + mark.size();
    for (std::size_t length = 0; length <= latest.size(); ++length) {
        SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
        const std::string cut = latest.substr(0, length);
        writeBytes(settingsFile(), cut);
        writeBytes(backupFile(), backedUp);
        createWindows();
        const bool whole = length >= completeFrom;
        EXPECT_EQ(form->gewicht->text(), whole ? "50" : "90");
        EXPECT_EQ(form->alter->text(), whole ? "63" : "41");
        EXPECT_EQ(form->geschlecht->ItemIndex(), whole ? 1 : 0);
        EXPECT_EQ(readBytes(settingsFile()), whole ? cut : backedUp);
        EXPECT_EQ(readBytes(backupFile()), whole ? cut : backedUp);
        form.reset();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A start that cannot read the settings file (another program holds it, a network home answers
// late) reports it and shows the design values. The values that were not read must outlive the
// run: untouched unless the user changes something, else kept as the backup.
struct UnreadStartRun {
    const char* what;
    std::function<void(TBrennwerkmainform&)> userDoes;
    bool readableAtEnd;
    // What the end leaves: the file as it was, or the file with this line of the user's and the
    // backup holding what the start could not read.
    const char* savedLine;
    const char* weightAtNextStart;
};

void typeWeight(TBrennwerkmainform& form, const char* weight) {
    form.gewicht->setText(QString::fromLatin1(weight));
}

// The feature's value stays set for the rest of this test program, so that run comes last.
const UnreadStartRun unreadStartRuns[] = {
    {"the user changes nothing", [](TBrennwerkmainform&) {}, true, nullptr, "93"},
    {"the user types a weight and then the one shown again",
     [](TBrennwerkmainform& form) {
         typeWeight(form, "95");
         typeWeight(form, "72");
     },
     true, nullptr, "93"},
    {"the file stays unreadable and the user types a weight",
     [](TBrennwerkmainform& form) { typeWeight(form, "95"); }, false, nullptr, "93"},
    {"the user types a weight", [](TBrennwerkmainform& form) { typeWeight(form, "95"); }, true,
     "gewicht=95\r\n", "95"},
    {"a feature sets its value",
     [](TBrennwerkmainform&) { SetFeatureSetting("Tagesdateien", "Ordner", "/home/anna/Tage"); },
     true, "[Tagesdateien]\r\nOrdner=/home/anna/Tage\r\n", "93"},
};

TEST_F(FaultTest, AStartThatCouldNotReadTheSettingsNeverDestroysThem) {
    const std::string unread = mainFormSettings({.gewicht = "93", .alter = "41"});
    const std::string olderBackup = mainFormSettings({.gewicht = "88"});
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write;
    for (const UnreadStartRun& run : unreadStartRuns) {
        SCOPED_TRACE(run.what);
        writeBytes(settingsFile(), unread);
        writeBytes(backupFile(), olderBackup);
        fs::permissions(settingsFile(), fs::perms::owner_write);
        errors.clear();
        {
            const AsOrdinaryUser ordinaryUser;
            createWindows();
        }
        ASSERT_EQ(errors,
                  std::vector<std::string>{readFailure(settingsFile(), "Zugriff verweigert")});
        EXPECT_EQ(form->gewicht->text(), "72") << "the design values are shown";
        run.userDoes(*form);
        if (run.readableAtEnd) {
            fs::permissions(settingsFile(), readable);
            form.reset();
        } else {
            const AsOrdinaryUser ordinaryUser;
            form.reset();
        }
        fs::permissions(settingsFile(), readable);
        const std::string saved = readBytes(settingsFile());
        if (run.savedLine) {
            EXPECT_NE(saved.find(run.savedLine), std::string::npos) << saved;
            EXPECT_EQ(readBytes(backupFile()), unread);
        } else {
            EXPECT_EQ(saved, unread);
            EXPECT_EQ(readBytes(backupFile()), olderBackup);
        }
        EXPECT_EQ(errors.size(), run.readableAtEnd ? 1u : 2u);

        createWindows();
        EXPECT_EQ(form->gewicht->text(), run.weightAtNextStart);
        EXPECT_EQ(readBytes(backupFile()), saved) << "the next start backs up the file it reads";
        form.reset();
    }
}

} // namespace
