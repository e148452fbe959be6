// The end of the session while the program runs: SIGTERM, SIGHUP and SIGINT to the program itself
// while its error box is open; the same end inside the test with the result window, an about
// dialog and a message box open; a save that fails then. Each time the values are saved once, as
// at a normal end, and an error goes into the bug report, not into a box.
#include "app/errorreporter.h"
#include "app/sessionend.h"
#include "app/startup.h"
#include "controls/enhancededit.h"
#include "controls/errorhandling.h"
#include "mainwindow/mainform.h"
#include "resultwindow/ergebnisform.h"
#include "settings/settingsfile.h"

#include "programrun.h"
#include "qtprinters.h"
#include "tempdir.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#ifdef __linux__
#include <QElapsedTimer>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef __linux__

using namespace programrun;

// The values that the run before saved; the weight is 80.
const std::string previousRun = "[Brennwerkmainform]\nSektionVorhanden=1\ngewicht=80\n"
                                "groesse=182\nalter=41\n\n[Check]\nWroteSuccesful=1\n";

struct EndSignal {
    const char* name;
    int number;
};

const EndSignal endSignals[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

// The program itself, which the tests type into and send signals.
class ProgramSignals : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QStringLiteral(BRENNWERK_TEST_EMULATOR).isEmpty())
            GTEST_SKIP() << "a signal would reach the emulator, not the program";
        ASSERT_TRUE(vncPlatformInstalled()) << "the test types through Qt's VNC platform "
                                               "(Debian: qt6-qpa-plugins)";
    }
};

// The user types a weight of 0 and presses "Berechnen": the error box is open, modal, when the
// signal comes.
TEST_F(ProgramSignals, TheProgramSavesTheTypedValuesAndEndsOnEachSignal) {
    const int tabs = tabsToBerechnen();
    ASSERT_GE(tabs, 0) << "the weight has no focus first, or Berechnen is not reached with Tab";

    for (const EndSignal& endSignal : endSignals) {
        SCOPED_TRACE(endSignal.name);
        TempDir configHome;
        const fs::path folder = configHome / "Ostrilo/brennwerk";
        fs::create_directories(folder);
        writeBytes(folder / "brennwerk.ini", previousRun);
        const quint16 port = freePort();
        ProgramRun run(configHome.path(), port);
        ASSERT_TRUE(run.start());
        VncKeyboard keyboard;
        ASSERT_TRUE(keyboard.connectTo(port, generousMs)) << "no VNC connection";
        ASSERT_TRUE(waitForMainWindow(keyboard)) << "the main window does not show";
        replaceWeightByZero(keyboard);
        ASSERT_TRUE(causeError(keyboard, tabs, folder / "bugreport.txt")) << "no error box";

        ASSERT_EQ(kill(static_cast<pid_t>(run.process().processId()), endSignal.number), 0);
        ASSERT_TRUE(run.process().waitForFinished(generousMs)) << "the program did not end";
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), 0);
        EXPECT_EQ(savedValue(folder / "brennwerk.ini", "gewicht"), "0");
        EXPECT_EQ(savedValue(folder / "brennwerk.ini", "groesse"), "182");
        EXPECT_EQ(readBytes(folder / "brennwerk.bak"), previousRun)
            << "the backup holds the file of the run before";
        EXPECT_EQ(reportedErrors(folder / "bugreport.txt"), 1);
    }
}

// A start that cannot read the settings file (another program holds it, a network home answers
// late): its error box opens before the main window. The file is readable again once the box is
// open, so that a save would replace it. Where the test runs as root, who reads every file, the
// program runs as the user nobody.
class UnreadStart {
public:
    UnreadStart() {
        for (const fs::path& made : {configHome.path(), configHome / "Ostrilo", folder}) {
            fs::create_directories(made);
            fs::permissions(made, fs::perms::all);
        }
        writeBytes(settings, previousRun);
        fs::permissions(settings, fs::perms::none);
    }

    bool start() {
        if (geteuid() == 0)
            run.process().setChildProcessModifier([] {
                constexpr gid_t nobody = 65534;
                if (setgid(nobody) != 0 || setuid(nobody) != 0)
                    _exit(111);
            });
        return run.start() && keyboard.connectTo(port, generousMs) &&
               QTest::qWaitFor([this] { return boxReported(); }, generousMs) &&
               keyboard.waitForAWindow(generousMs);
    }

    bool end(int signalNumber, int timeoutMs) {
        return kill(static_cast<pid_t>(run.process().processId()), signalNumber) == 0 &&
               run.process().waitForFinished(timeoutMs);
    }

    void makeReadable() {
        fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::group_write |
                                      fs::perms::others_read | fs::perms::others_write);
    }

    TempDir configHome;
    const fs::path folder = configHome / "Ostrilo/brennwerk";
    const fs::path settings = folder / "brennwerk.ini";
    const fs::path backup = folder / "brennwerk.bak";
    const quint16 port = freePort();
    ProgramRun run{configHome.path(), port};
    VncKeyboard keyboard;

private:
    bool boxReported() const {
        return readBytes(folder / "bugreport.txt").find("kann nicht gelesen werden") !=
               std::string::npos;
    }
};

// The signal ends the program at once, without a save: nothing was read, nothing is destroyed.
TEST_F(ProgramSignals, EachSignalEndsTheStartUpErrorBoxAndLeavesTheUnreadSettings) {
    for (const EndSignal& endSignal : endSignals) {
        SCOPED_TRACE(endSignal.name);
        UnreadStart unreadStart;
        ASSERT_TRUE(unreadStart.start()) << "no error box at start";
        unreadStart.makeReadable();

        QElapsedTimer ending;
        ending.start();
        ASSERT_TRUE(unreadStart.end(endSignal.number, 5000)) << "the program did not end";
        EXPECT_LT(ending.elapsed(), 2000) << "the program took its time to end";
        EXPECT_EQ(unreadStart.run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(unreadStart.run.process().exitCode(), 0);
        EXPECT_EQ(readBytes(unreadStart.settings), previousRun);
        EXPECT_FALSE(fs::exists(unreadStart.backup));
    }
}

// "Fortsetzen" in the box; the user then ends the program (a signal ends it as a closed window
// does) without changing a value, or after typing a weight.
TEST_F(ProgramSignals, AfterAStartThatCouldNotReadTheSettingsOnlyTheUsersValuesAreSaved) {
    for (const bool typesAWeight : {false, true}) {
        SCOPED_TRACE(typesAWeight ? "a weight typed" : "nothing changed");
        UnreadStart unreadStart;
        ASSERT_TRUE(unreadStart.start()) << "no error box at start";
        unreadStart.makeReadable();
        VncKeyboard& keyboard = unreadStart.keyboard;
        const QByteArray box = keyboard.settledScreen(generousMs);
        keyboard.press(keysym::enter);
        ASSERT_TRUE(
            keyboard.waitForScreen([&](const QByteArray& now) { return now != box; }, generousMs))
            << "the box stays";
        if (typesAWeight) {
            const QByteArray mainWindow = keyboard.settledScreen(generousMs);
            replaceWeightByZero(keyboard);
            ASSERT_TRUE(keyboard.waitForScreen(
                [&](const QByteArray& now) { return now != mainWindow; }, generousMs))
                << "the weight took no keys";
        }
        keyboard.settledScreen(generousMs);

        ASSERT_TRUE(unreadStart.end(SIGTERM, generousMs)) << "the program did not end";
        EXPECT_EQ(unreadStart.run.process().exitCode(), 0);
        if (typesAWeight) {
            EXPECT_EQ(savedValue(unreadStart.settings, "gewicht"), "0");
            EXPECT_EQ(readBytes(unreadStart.backup), previousRun);
        } else {
            EXPECT_EQ(readBytes(unreadStart.settings), previousRun);
            EXPECT_FALSE(fs::exists(unreadStart.backup));
        }
    }
}

// Started with SIGHUP ignored (as nohup starts a program), the program keeps it ignored: the
// closed terminal does not end it; SIGTERM still does.
TEST_F(ProgramSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    TempDir configHome;
    const quint16 port = freePort();
    ProgramRun run(configHome.path(), port);
    run.process().setChildProcessModifier([] { signal(SIGHUP, SIG_IGN); });
    ASSERT_TRUE(run.start());
    VncKeyboard keyboard;
    ASSERT_TRUE(keyboard.connectTo(port, generousMs)) << "no VNC connection";
    ASSERT_TRUE(waitForMainWindow(keyboard)) << "the main window does not show";
    const pid_t program = static_cast<pid_t>(run.process().processId());

    ASSERT_EQ(kill(program, SIGHUP), 0);
    EXPECT_FALSE(run.process().waitForFinished(1000)) << "SIGHUP ended the program";
    ASSERT_EQ(kill(program, SIGTERM), 0);
    ASSERT_TRUE(run.process().waitForFinished(generousMs)) << "SIGTERM did not end the program";
    EXPECT_EQ(run.process().exitCode(), 0);
    EXPECT_TRUE(fs::exists(configHome / "Ostrilo/brennwerk/brennwerk.ini"));
}

#endif

// The program's windows as the start makes them, in the test program, with its settings file
// (named after the test program) and a bug report of their own.
class SessionEndInside : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startup::initialiseUnits(); }

    void SetUp() override {
        std::filesystem::remove_all(SettingsFile());
        std::filesystem::remove(backupFileOf(SettingsFile()));
        writeBytes(SettingsFile(), firstRun);
        windows_ = startup::createWindows();
        windows_.mainForm->show();
    }

    TBrennwerkmainform& form() { return *windows_.mainForm; }

    // The end of the window, as after the event loop: the values are not saved again.
    void endWindows() { windows_.mainForm.reset(); }

    const std::string firstRun = "[Brennwerkmainform]\nSektionVorhanden=1\ngewicht=80\n\n"
                                 "[Check]\nWroteSuccesful=1\n";
    TempDir reportFolder_;
    const ErrorReporter reporter_{reportFolder_ / ErrorReporter::reportFileName};
    startup::Windows windows_;
};

std::string settingsText() {
    return readBytes(SettingsFile());
}

std::string savedWeight() {
    return programrun::savedValue(SettingsFile(), "gewicht");
}

#ifdef __linux__

TEST_F(SessionEndInside, ASignalSavesOnceWithTheResultWindowAnAboutDialogAndAModalBoxOpen) {
    SessionEnd sessionEnd(reporter_);
    sessionEnd.watch(form());
    form().gewicht->setValue(93);
    form().BerechnenClick();
    ASSERT_TRUE(windows_.ergebnisform->isVisible());
    form().Button2Click();
    // The box is modal; the signal comes while its own event loop runs.
    QTimer::singleShot(0, [this] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Brennwerk"),
                        QStringLiteral("Eine Meldung"), QMessageBox::Ok, &form());
        QTimer::singleShot(0, [] { raise(SIGTERM); });
        box.exec();
    });
    QTimer limit;
    QObject::connect(&limit, &QTimer::timeout, [] { QApplication::exit(1); });
    limit.start(generousMs);
    ASSERT_EQ(QApplication::exec(), 0) << "the signal did not end the event loop";

    const std::string saved = settingsText();
    EXPECT_EQ(savedWeight(), "93");
    form().gewicht->setValue(50);
    endWindows();
    EXPECT_EQ(settingsText(), saved) << "the window's end saved a second time";
    EXPECT_EQ(readBytes(backupFileOf(SettingsFile())), firstRun);
    EXPECT_FALSE(std::filesystem::exists(reporter_.reportFile()));
}

#endif

// What the session's end on Windows (WM_ENDSESSION) and the session manager's request elsewhere
// run; Wine shows the former with the real program (tests/windows/sessionend.sh).
TEST_F(SessionEndInside, TheSessionsEndSavesTheValuesOnceAndTheWindowsEndNotAgain) {
    SessionEnd sessionEnd(reporter_);
    sessionEnd.watch(form());
    form().gewicht->setValue(93);
    sessionEnd.saveValues();
    const std::string saved = settingsText();
    EXPECT_EQ(savedWeight(), "93");
    form().gewicht->setValue(50);
    sessionEnd.saveValues();
    endWindows();
    EXPECT_EQ(settingsText(), saved);
    EXPECT_EQ(readBytes(backupFileOf(SettingsFile())), firstRun);
}

// The session manager asks also when the session's end is then cancelled, or only for a save of
// the session: what the user types afterwards is saved at the window's end.
TEST_F(SessionEndInside, AfterTheSessionManagersRequestTheEndSavesAgainOnlyWhatTheUserChanged) {
    SessionEnd sessionEnd(reporter_);
    sessionEnd.watch(form());
    form().gewicht->setValue(93);
    sessionEnd.saveForSessionManager();
    const std::string saved = settingsText();
    EXPECT_EQ(savedWeight(), "93");

    form().gewicht->setValue(50); // not by the user: the session's end goes on
    form().FormDestroy();
    EXPECT_EQ(settingsText(), saved) << "the end saved again without the user's work";

    form().gewicht->setFocus();
    QTest::keyClick(form().gewicht, Qt::Key_End);
    QTest::keyClicks(form().gewicht, QStringLiteral("1"));
    const std::string typed = form().gewicht->text().toStdString();
    endWindows();
    EXPECT_EQ(savedWeight(), typed);
}

// A settings file that cannot be replaced (a folder of that name): the error goes into the bug
// report; no box opens, and the window's end does not try again.
TEST_F(SessionEndInside, ASaveErrorAtTheSessionsEndGoesIntoTheBugReportOnly) {
    SessionEnd sessionEnd(reporter_);
    sessionEnd.watch(form());
    std::filesystem::remove(SettingsFile());
    std::filesystem::create_directory(SettingsFile());
    int boxes = 0;
    const ui::ErrorHandler boxHandler =
        ui::setErrorHandler([&boxes](const std::string&) { ++boxes; });

    sessionEnd.saveValues();
    endWindows();
    ui::setErrorHandler(boxHandler);

    EXPECT_EQ(boxes, 0);
    const QString report = QString::fromUtf8(readBytes(reporter_.reportFile()));
    EXPECT_EQ(report.count(QStringLiteral("Fehler: ")), 1) << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromStdString(SettingsFile().filename().string())))
        << report.toStdString();
    std::filesystem::remove_all(SettingsFile());
}

} // namespace
