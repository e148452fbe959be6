// The program itself, started as the user starts it, each time with a settings folder of its own:
// what a start does with the settings file and its backup.
#include "initext.h"
#include "mainformsettings.h"

#include "builtprogram.h"
#include "platform/settingsfolder.h"
#include "qtprinters.h"
#include "tempdir.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

using Content = std::optional<std::string>; // no value: no such file

const std::string savedValues = mainFormSettings({.gewicht = "80",
                                                  .groesse = "182",
                                                  .alter = "41",
                                                  .dauerwahl = "1",
                                                  .dauer = "30",
                                                  .geschlecht = "0",
                                                  .taetigkeit = "Sitzen",
                                                  .taetigkeitI = "3",
                                                  .palwert = "1,7",
                                                  .usepal = "1"});

const std::string otherValues = iniText({"[Brennwerkmainform]", "SektionVorhanden=1", "gewicht=55",
                                         "", "[Check]", "WroteSuccesful=1", ""});

const std::string withoutMark =
    iniText({"[Brennwerkmainform]", "SektionVorhanden=1", "gewicht=66", "", "[Check]", ""});

void writeIfAny(const fs::path& file, const Content& content) {
    if (content)
        writeBytes(file, *content);
}

Content contentOf(const fs::path& file) {
    return fs::exists(file) ? Content(readBytes(file)) : std::nullopt;
}

struct StartCase {
    const char* what;
    Content settingsBefore, backupBefore;
    Content settingsAfter, backupAfter;
};

const StartCase startCases[] = {
    {"first start", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"complete file", savedValues, std::nullopt, savedValues, savedValues},
    {"complete file, older backup", savedValues, otherValues, savedValues, savedValues},
    {"file without mark", withoutMark, savedValues, savedValues, savedValues},
    {"emptied file", std::string(), savedValues, savedValues, savedValues},
    {"file gone, backup there", std::nullopt, savedValues, savedValues, savedValues},
};

// The settings folder of one start of the real program, empty at first. Linux: a folder of its
// own, given as XDG_CONFIG_HOME. Windows has no such variable: the program's folder in the
// application data is used, and what lay there before is put back afterwards.
class ProgramSettingsFolder {
public:
    ProgramSettingsFolder() {
#ifdef _WIN32
        folder_ = platform::applicationDataFolder() / "Ostrilo" / "brennwerk";
        aside_ = folder_;
        aside_ += ".before-test";
        if (fs::exists(folder_))
            fs::rename(folder_, aside_);
#else
        folder_ = configHome_ / "Ostrilo" / "brennwerk";
#endif
        fs::create_directories(folder_);
    }
    ~ProgramSettingsFolder() {
#ifdef _WIN32
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        if (fs::exists(aside_))
            fs::rename(aside_, folder_, ignored);
#endif
    }
    ProgramSettingsFolder(const ProgramSettingsFolder&) = delete;
    ProgramSettingsFolder& operator=(const ProgramSettingsFolder&) = delete;

    fs::path operator/(const char* name) const {
        return folder_ / name;
    }

    void addTo(QProcessEnvironment& environment) const {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString(configHome_.path().string()));
    }

private:
    TempDir configHome_; // unused on Windows
    fs::path folder_;
#ifdef _WIN32
    fs::path aside_;
#endif
};

// The program has no way to be ended from outside cleanly, so it runs until its main window has
// been set up (the activity file it writes then is there), and is stopped.
void startAndStopOnceSetUp(const ProgramSettingsFolder& folder) {
    const fs::path activityFile = folder / "taetigkeiten.ini";
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    folder.addTo(environment);
#ifdef _WIN32
    // The Windows program file holds only the Windows platform: it shows on the tests' display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
#else
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#endif
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startBuiltProgram(program, QStringLiteral(BRENNWERK_BINARY_DIR "/brennwerk"));
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    constexpr int generousMs = 120000;
    const bool setUpOrEnded = QTest::qWaitFor(
        [&] { return fs::exists(activityFile) || program.state() == QProcess::NotRunning; },
        generousMs);
    const bool stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    ASSERT_TRUE(setUpOrEnded) << "the program neither set up its window nor ended";
    ASSERT_TRUE(stillRunning) << "the program ended by itself";
    ASSERT_TRUE(fs::exists(activityFile));
}

TEST(Program, AStartBacksUpACompleteSettingsFileAndRepairsAnIncompleteOne) {
    for (const StartCase& start : startCases) {
        SCOPED_TRACE(start.what);
        const ProgramSettingsFolder folder;
        writeIfAny(folder / "brennwerk.ini", start.settingsBefore);
        writeIfAny(folder / "brennwerk.bak", start.backupBefore);

        startAndStopOnceSetUp(folder);

        EXPECT_EQ(contentOf(folder / "brennwerk.ini"), start.settingsAfter);
        EXPECT_EQ(contentOf(folder / "brennwerk.bak"), start.backupAfter);
    }
}

} // namespace
