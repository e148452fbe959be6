// "brennwerk DATEI": the program itself, started with a day file, opens it once the saved values
// are restored; with more arguments, or one that names no day file, it opens nothing and says
// nothing. What the window shows is
// seen in the values it saves when SIGTERM ends it as a closed window does.
#include "builtprogram.h"
#include "programrun.h"
#include "tempdir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

#ifdef __linux__

namespace fs = std::filesystem;
using namespace programrun;

struct ProgramStart {
    const char* what;
    QStringList arguments; // "%day" stands for the day file
    const char* gewicht;   // saved at the end
    const char* geschlecht;
};

TEST(DayFileArgument, OneArgumentOpensThatDayAndOthersAreIgnored) {
    if (!QStringLiteral(BRENNWERK_TEST_EMULATOR).isEmpty())
        GTEST_SKIP() << "a signal would reach the emulator, not the program";
    const QString day = QStringLiteral(BRENNWERK_TEST_DATA "/montag.brennwerk");
    const ProgramStart runs[] = {
        {"the day file alone", {day}, "80", "0"},
        {"the day file and another argument", {day, QStringLiteral("--zweites")}, "75", "1"},
        {"another argument alone", {QStringLiteral("--zweites")}, "75", "1"},
        {"a file that is no day file",
         {QStringLiteral(BRENNWERK_TEST_DATA "/taetigkeiten_user_cp1251.ini")},
         "75",
         "1"},
    };
    for (const ProgramStart& run : runs) {
        SCOPED_TRACE(run.what);
        TempDir configHome;
        const fs::path folder = configHome / "Ostrilo/brennwerk";
        fs::create_directories(folder);
        // The run before left a weight of 75: the day's person comes after the restored values.
        writeBytes(folder / "brennwerk.ini", "[Brennwerkmainform]\r\nSektionVorhanden=1\r\n"
                                             "gewicht=75\r\n\r\n[Check]\r\nWroteSuccesful=1\r\n");
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString(configHome.path().string()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        startBuiltProgram(program, QStringLiteral(BRENNWERK_BINARY_DIR "/brennwerk"),
                          run.arguments);
        ASSERT_TRUE(program.waitForStarted());
        // Up once its main window has written the activity list; from then on the signal waits
        // until the window can save, which is after the day has been opened.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return fs::exists(folder / "taetigkeiten.ini"); }, generousMs));
        ASSERT_EQ(kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
        ASSERT_TRUE(program.waitForFinished(generousMs));
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(savedValue(folder / "brennwerk.ini", "gewicht"), run.gewicht);
        EXPECT_EQ(savedValue(folder / "brennwerk.ini", "geschlecht"), run.geschlecht);
        EXPECT_FALSE(fs::exists(folder / "bugreport.txt")) << readBytes(folder / "bugreport.txt");
    }
}

#endif

} // namespace
