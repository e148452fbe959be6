// The program killed (SIGKILL) at any moment while it saves its values: a helper run of this
// test program saves the main window over and over, alternating between two weights, and is
// killed after a random wait, many times. Each time the settings file is one of the two saved
// files, whole, and the next start shows one of the two weights.
#include "faultfixture.h"

#include "settings/formpos.h"

#include "builtprogram.h"

#include <QApplication>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <cstring>
#include <iostream>
#include <random>
#include <regex>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* saveUntilKilledArgument = "--save-until-killed";
constexpr const char* weights[] = {"60", "61"};

// The helper run: the main window as the program makes it, saved as at every end, for ever.
int saveUntilKilled() {
    platform::initSettingsFolder();
    platform::setRegionalSettings(platform::germanSettings);
    platform::setAnsiCodePage(platform::codePageWindows1252);
    initSettingsFile();
    TBrennwerkmainform form;
    for (unsigned round = 0;; ++round) {
        form.gewicht->setText(QString::fromUtf8(weights[round % 2]));
        SaveFormState(form);
        if (round == 0)
            std::cout << "saved" << std::endl;
    }
}

class KilledSaveTest : public FaultTest {
protected:
    // The file a save of the window with the given weight writes.
    std::string savedWith(const char* weight) {
        const fs::path file = configHome / "reference.ini";
        fs::remove(file);
        form->gewicht->setText(QString::fromUtf8(weight));
        SaveComponents(*form, file, "Brennwerkmainform");
        return readBytes(file);
    }

    // Starts the helper run, waits until it has saved once, lets it go on saving for a random
    // while (up to 20 ms, some saves long) and kills it.
    void killWhileSaving() {
        QProcess helper;
        startBuiltProgram(helper, QCoreApplication::applicationFilePath(),
                          {QString::fromUtf8(saveUntilKilledArgument)});
        ASSERT_TRUE(helper.waitForStarted()) << helper.errorString().toStdString();
        constexpr int generousMs = 120000;
        while (!helper.canReadLine() && helper.state() == QProcess::Running)
            helper.waitForReadyRead(generousMs);
        ASSERT_EQ(helper.readLine().trimmed(), "saved")
            << helper.readAllStandardError().toStdString();
        QThread::usleep(waitMicroseconds(random));
        helper.kill();
        helper.waitForFinished();
    }

    const unsigned seed = std::random_device()();
    std::mt19937 random{seed};
    std::uniform_int_distribution<unsigned long> waitMicroseconds{0, 20000};
};

TEST_F(KilledSaveTest, TheNextStartFindsTheOldOrTheNewValuesNeverABrokenFile) {
    createWindows();
    const std::string savedFiles[] = {savedWith(weights[0]), savedWith(weights[1])};
    form.reset();
    ASSERT_TRUE(errors.empty()) << errors.front();

    constexpr int kills = 50;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        killWhileSaving();
        if (HasFatalFailure())
            return;
        const std::string content = readBytes(settingsFile());
        EXPECT_TRUE(content == savedFiles[0] || content == savedFiles[1]) << content;

        createWindows();
        const std::string weight = form->gewicht->text().toStdString();
        EXPECT_TRUE(weight == weights[0] || weight == weights[1]) << weight;
        form.reset();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// The temporary files of the program's saves of the named file: ".<file>.brennwerk-<8 hex>.tmp".
std::vector<fs::path> leftTemporaryFiles(const std::string& fileName) {
    const std::regex temporary("\\." + std::regex_replace(fileName, std::regex("\\."), "\\.") +
                               "\\.brennwerk-[0-9a-f]{8}\\.tmp");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(platform::SettingsFolder())) {
        if (std::regex_match(entry.path().filename().string(), temporary))
            files.push_back(entry.path());
    }
    return files;
}

// The user's own files, even when named like temporary files, stay.
TEST_F(KilledSaveTest, WhatAKilledSaveLeftBehindIsGoneAfterTheNextNormalRun) {
    const std::string settingsName = settingsFile().filename().string();
    const std::string usersFiles[] = {settingsName + ".123.tmp", "." + settingsName + ".tmp",
                                      "." + settingsName + ".brennwerk-notes.tmp"};
    for (const std::string& name : usersFiles)
        writeBytes(folder() / name, "vom Benutzer");
    // A kill between a save's temporary file and its renaming leaves that file behind; the kills
    // go on until one has, so that the normal run below has something to remove.
    constexpr int fewestKills = 10;
    constexpr int mostKills = 200;
    int killsThatLeftAFile = 0;
    for (int kill = 0; kill < mostKills && (kill < fewestKills || killsThatLeftAFile == 0);
         ++kill) {
        killWhileSaving();
        if (HasFatalFailure())
            return;
        killsThatLeftAFile += leftTemporaryFiles(settingsName).empty() ? 0 : 1;
    }
    ASSERT_GT(killsThatLeftAFile, 0) << "no kill came between a temporary file and its renaming";
    // The next run comes an hour later: a younger temporary file may be a running copy's save.
    for (const fs::path& leftover : leftTemporaryFiles(settingsName))
        fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    createWindows();
    form.reset();
    std::set<std::string> expected = {activityFile().filename().string(), settingsName,
                                      backupFile().filename().string()};
    expected.insert(std::begin(usersFiles), std::end(usersFiles));
    EXPECT_EQ(fileNames(), expected);
    for (const std::string& name : usersFiles)
        EXPECT_EQ(readBytes(folder() / name), "vom Benutzer") << name;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], saveUntilKilledArgument) == 0)
        return saveUntilKilled();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
