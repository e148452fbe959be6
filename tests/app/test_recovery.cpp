// The recovery copy through the program itself: rows entered and not saved are in
// "wiederherstellung-<n>.brennwerk" in the settings folder after SIGTERM and after SIGKILL; the
// next start offers them ("&Ja", Enter and Escape bring them back, "&Nein" removes the copy); a
// copy that cannot be read is kept aside under another name; two copies running at once each
// keep their own, and a third start offers only the copy of the one that was killed.
#include "model/dayfile.h"
#include "model/recoverycopy.h"

#include "builtprogram.h"
#include "programrun.h"
#include "tempdir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>

namespace {

#ifdef __linux__

namespace fs = std::filesystem;
using namespace programrun;

// How many presses of Tab lead from the weight to "Ergänzen", which on an empty table writes
// one row (the whole day asleep); -1 if it is not reached.
int tabsToErgaenzen() {
    startup::initialiseUnits();
    startup::Windows windows = startup::createWindows();
    windows.mainForm->show();
    QApplication::setActiveWindow(windows.mainForm.get());
    for (int tabs = 0; tabs < 40; ++tabs) {
        if (QApplication::focusWidget() == windows.mainForm->vervollstaendigen)
            return tabs;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return -1;
}

// The rows of a copy; -1 while there is none that reads.
int rowsIn(const fs::path& copy) {
    try {
        return static_cast<int>(readDayFile(copy).rows.size());
    } catch (const platform::Error&) {
        return -1;
    }
}

const std::string previousRun = "[Brennwerkmainform]\r\nSektionVorhanden=1\r\ngewicht=75\r\n\r\n"
                                "[Check]\r\nWroteSuccesful=1\r\n";

class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QStringLiteral(BRENNWERK_TEST_EMULATOR).isEmpty())
            GTEST_SKIP() << "a signal would reach the emulator, not the program";
        if (!vncPlatformInstalled())
            GTEST_SKIP() << "Qt's VNC platform is not installed (Debian: qt6-qpa-plugins)";
        fs::create_directories(folder);
        writeBytes(folder / "brennwerk.ini", previousRun);
    }

    // A run of the program on this settings folder, its window on the screen.
    struct Run {
        explicit Run(const fs::path& configHome) : program(configHome, port) {}
        quint16 port = freePort();
        ProgramRun program;
        VncKeyboard keyboard;
        pid_t pid() { return static_cast<pid_t>(program.process().processId()); }
    };
    std::unique_ptr<Run> start() {
        auto run = std::make_unique<Run>(configHome.path());
        EXPECT_TRUE(run->program.start());
        EXPECT_TRUE(run->keyboard.connectTo(run->port, generousMs)) << "no VNC connection";
        EXPECT_TRUE(waitForMainWindow(run->keyboard)) << "the main window does not show";
        return run;
    }
    // The user presses "Ergänzen"; the row's copy is written a moment later.
    void addRow(Run& run, int tabs) {
        ASSERT_FALSE(run.keyboard.settledScreen(generousMs).isEmpty());
        run.keyboard.pressTimes(keysym::tab, tabs);
        run.keyboard.press(keysym::space);
    }
    bool end(Run& run, int signalNumber) {
        return kill(run.pid(), signalNumber) == 0 &&
               run.program.process().waitForFinished(generousMs);
    }
    fs::path copy(int number) const { return folder / recoveryFileName(number); }
    bool waitForRows(int number, int rows) {
        return QTest::qWaitFor([&] { return rowsIn(copy(number)) == rows; }, generousMs);
    }
    // A copy left by an earlier run, written an hour ago: the day of tests/data.
    void leaveCopy(int number) {
        fs::copy_file(BRENNWERK_TEST_DATA "/montag.brennwerk", copy(number),
                      fs::copy_options::overwrite_existing);
        fs::last_write_time(copy(number), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    TempDir configHome;
    const fs::path folder = configHome / "Ostrilo/brennwerk";
};

TEST_F(Recovery, RowsNotSavedAreKeptAfterSigtermAndSigkillAndComeBackAtTheNextStart) {
    const int tabs = tabsToErgaenzen();
    ASSERT_GE(tabs, 0);
    for (const int signalNumber : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : "SIGKILL");
        fs::remove_all(folder);
        SetUp();
        std::unique_ptr<Run> first = start();
        addRow(*first, tabs);
        ASSERT_TRUE(waitForRows(1, 1)) << "no recovery copy of the row";
        ASSERT_TRUE(end(*first, signalNumber));
        EXPECT_EQ(rowsIn(copy(1)), 1);
        // The next start offers it; Enter brings it back, and it is kept again as not saved.
        const auto written = fs::last_write_time(copy(1));
        fs::last_write_time(copy(1), written - std::chrono::hours(1));
        std::unique_ptr<Run> next = start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                next->keyboard.press(keysym::enter); // also before the box: the weight takes it
                return QTest::qWaitFor(
                    [&] { return fs::last_write_time(copy(1)) > written - std::chrono::hours(1); },
                    500);
            },
            generousMs))
            << "the restored rows are not kept as not saved";
        EXPECT_EQ(rowsIn(copy(1)), 1);
        ASSERT_TRUE(end(*next, SIGTERM));
        EXPECT_EQ(rowsIn(copy(1)), 1);
        EXPECT_FALSE(fs::exists(folder / "bugreport.txt")) << readBytes(folder / "bugreport.txt");
    }
}

TEST_F(Recovery, TheOfferBringsTheRowsBackOnJaEnterAndEscapeAndRemovesThemOnNein) {
    struct Case {
        const char* what;
        quint32 key;
        std::initializer_list<quint32> modifiers;
        bool restored;
    };
    const Case cases[] = {{"Enter", keysym::enter, {}, true},
                          {"Escape", 0xff1b, {}, true},
                          {"Alt+J", 'j', {keysym::alt}, true},
                          {"Alt+N", 'n', {keysym::alt}, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(folder);
        SetUp();
        leaveCopy(1);
        const auto left = fs::last_write_time(copy(1));
        std::unique_ptr<Run> run = start();
        // Pressed until the answer shows: a key before the box opens reaches the weight field,
        // where it changes nothing.
        const auto answered = [&] {
            return test.restored ? fs::exists(copy(1)) && fs::last_write_time(copy(1)) > left
                                 : !fs::exists(copy(1));
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                run->keyboard.press(test.key, test.modifiers);
                return QTest::qWaitFor(answered, 500);
            },
            generousMs));
        ASSERT_TRUE(end(*run, SIGTERM));
        // The day's person came with its rows (the run before had left 75 kg).
        EXPECT_EQ(savedValue(folder / "brennwerk.ini", "gewicht"), test.restored ? "80" : "75");
        EXPECT_EQ(rowsIn(copy(1)), test.restored ? 3 : -1); // the day's three rows
    }
}

TEST_F(Recovery, ACopyThatCannotBeReadIsKeptAsideAndNotOpened) {
    writeBytes(copy(1), "[Brennwerk-Tag]\r\nVersion=1\r\n[Person]\r\ngewicht=9");
    std::unique_ptr<Run> run = start();
    const fs::path aside = folder / setAsideFileName(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(aside); }, generousMs));
    EXPECT_FALSE(fs::exists(copy(1)));
    EXPECT_EQ(readBytes(aside), "[Brennwerk-Tag]\r\nVersion=1\r\n[Person]\r\ngewicht=9");
    ASSERT_TRUE(end(*run, SIGTERM)); // with the box open
    EXPECT_EQ(savedValue(folder / "brennwerk.ini", "gewicht"), "75") << "nothing of it opened";
    // The next start finds nothing to report or offer.
    std::unique_ptr<Run> next = start();
    ASSERT_FALSE(next->keyboard.settledScreen(generousMs).isEmpty());
    ASSERT_TRUE(end(*next, SIGTERM));
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_TRUE(recoveryCopiesIn(folder).empty());
}

TEST_F(Recovery, TwoCopiesAtOnceKeepTheirOwnAndOnlyTheKilledOnesIsOffered) {
    const int tabs = tabsToErgaenzen();
    ASSERT_GE(tabs, 0);
    std::unique_ptr<Run> first = start();
    addRow(*first, tabs);
    ASSERT_TRUE(waitForRows(1, 1));
    std::unique_ptr<Run> second = start(); // offers nothing: the first holds its copy
    addRow(*second, tabs);
    ASSERT_TRUE(waitForRows(2, 1)) << "the second copy's own recovery copy";
    ASSERT_TRUE(end(*first, SIGKILL));
    // A third start offers the copy of the killed one, never the second's.
    std::unique_ptr<Run> third = start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            third->keyboard.press('n', {keysym::alt});
            return QTest::qWaitFor([&] { return !fs::exists(copy(1)); }, 500);
        },
        generousMs));
    EXPECT_EQ(rowsIn(copy(2)), 1);
    ASSERT_TRUE(end(*third, SIGTERM));
    ASSERT_TRUE(end(*second, SIGTERM));
    EXPECT_EQ(recoveryCopiesIn(folder), std::vector<int>{2});
}

#endif

} // namespace
