// The program itself, started as the user starts it and used through its keyboard: an error
// while it runs, "Neu starten" in the error box, and the new run, which starts with the values
// the first one saved and ends through "Beenden".
#include "app/startup.h"
#include "controls/enhancededit.h"
#include "mainwindow/mainform.h"
#include "resultwindow/ergebnisform.h"

#include "builtprogram.h"
#include "qtprinters.h"
#include "tempdir.h"
#include "vnckeyboard.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#ifdef __linux__
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef __linux__

namespace fs = std::filesystem;

constexpr int generousMs = 120000;

// A program that another one started detached becomes this process's child when its starter
// ends, so that the test can wait for it and stop it.
class AdoptedProgram {
public:
    AdoptedProgram() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptedProgram() {
        if (pid_) {
            kill(*pid_, SIGKILL);
            waitpid(*pid_, nullptr, 0);
        }
    }
    AdoptedProgram(const AdoptedProgram&) = delete;
    AdoptedProgram& operator=(const AdoptedProgram&) = delete;

    bool find(const std::string& name, int timeoutMs) {
        return QTest::qWaitFor([&] { return (pid_ = childNamed(name)).has_value(); }, timeoutMs);
    }

    // The exit code once it has ended by itself; none if it did not, or was killed.
    std::optional<int> waitForExit(int timeoutMs) {
        int status = 0;
        const bool ended =
            QTest::qWaitFor([&] { return waitpid(*pid_, &status, WNOHANG) == *pid_; }, timeoutMs);
        if (!ended)
            return std::nullopt;
        pid_.reset();
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }

private:
    static std::optional<pid_t> childNamed(const std::string& name) {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            pid_t pid = 0, parent = 0;
            std::string command;
            char state = 0;
            if (stat >> pid >> command >> state >> parent && parent == getpid() &&
                command == "(" + name + ")")
                return pid;
        }
        return std::nullopt;
    }

    std::optional<pid_t> pid_;
};

quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// How many presses of Tab lead from the weight, which has the focus when the main window opens,
// to "Berechnen", in the window as the program builds it; -1 if the window opens otherwise.
int tabsToBerechnen() {
    startup::initialiseUnits();
    startup::Windows windows = startup::createWindows();
    windows.mainForm->show();
    QApplication::setActiveWindow(windows.mainForm.get());
    if (QApplication::focusWidget() != windows.mainForm->gewicht)
        return -1;
    for (int tabs = 0; tabs < 40; ++tabs) {
        if (QApplication::focusWidget() == windows.mainForm->berechnen)
            return tabs;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return -1;
}

int reportedErrors(const fs::path& reportFile) {
    return static_cast<int>(QString::fromUtf8(readBytes(reportFile))
                                .count(QStringLiteral("Fehler: Gleitkommadivision durch Null")));
}

// The user presses "Berechnen" with a weight of 0: the basal rate divides by zero and the error
// box opens; then the user presses Alt with the box's key letter. Keys sent before the box is
// active would reach the main window, so the choice waits for the error's report, written just
// before the box opens, and then for the box on the screen: the screen is no longer the one of
// the main window with "Berechnen" in focus (its button looks the same once it is let go).
bool causeErrorAndChoose(VncKeyboard& keyboard, int tabs, char choice, const fs::path& reportFile) {
    const int before = reportedErrors(reportFile);
    keyboard.pressTimes(keysym::tab, tabs);
    const QByteArray mainWindowOnly = keyboard.settledScreen(generousMs);
    if (mainWindowOnly.isEmpty())
        return false;
    keyboard.press(keysym::space);
    if (!QTest::qWaitFor([&] { return reportedErrors(reportFile) > before; }, generousMs))
        return false;
    if (!keyboard.waitForScreen([&](const QByteArray& now) { return now != mainWindowOnly; },
                                generousMs))
        return false;
    keyboard.press(static_cast<quint32>(choice), {keysym::alt});
    return true;
}

void replaceWeightByZero(VncKeyboard& keyboard) {
    keyboard.press(keysym::end);
    keyboard.pressTimes(keysym::backSpace, 8);
    keyboard.type(QStringLiteral("0"));
}

bool vncPlatformInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*qvnc*")}).isEmpty();
}

class ProgramRun {
public:
    ProgramRun(const fs::path& configHome, quint16 port) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString(configHome.string()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("vnc:port=%1").arg(port));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~ProgramRun() {
        process_.kill();
        process_.waitForFinished();
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// Keys reach the main window once it is on the screen.
bool waitForMainWindow(VncKeyboard& keyboard) {
    return keyboard.waitForAWindow(generousMs);
}

std::string savedValue(const fs::path& settings, const std::string& key) {
    const std::string text = readBytes(settings);
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size() + 2;
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

TEST(ProgramRestart, TheNewRunStartsWithTheValuesTheFirstSaved) {
    if (!QStringLiteral(BRENNWERK_TEST_EMULATOR).isEmpty())
        GTEST_SKIP() << "the restarted program would run without its emulator";
    ASSERT_TRUE(vncPlatformInstalled()) << "the test types through Qt's VNC platform "
                                           "(Debian: qt6-qpa-plugins)";
    const int tabs = tabsToBerechnen();
    ASSERT_GE(tabs, 0) << "the weight has no focus first, or Berechnen is not reached with Tab";

    TempDir configHome;
    const fs::path folder = configHome / "Ostrilo/brennwerk";
    const fs::path settings = folder / "brennwerk.ini";
    const quint16 port = freePort();
    AdoptedProgram secondRun;

    ProgramRun firstRun(configHome.path(), port);
    startBuiltProgram(firstRun.process(), QStringLiteral(BRENNWERK_BINARY_DIR "/brennwerk"));
    ASSERT_TRUE(firstRun.process().waitForStarted());
    VncKeyboard firstKeyboard;
    ASSERT_TRUE(firstKeyboard.connectTo(port, generousMs)) << "no VNC connection";
    ASSERT_TRUE(waitForMainWindow(firstKeyboard)) << "the main window does not show";
    replaceWeightByZero(firstKeyboard);
    ASSERT_TRUE(causeErrorAndChoose(firstKeyboard, tabs, 'n', folder / "bugreport.txt"))
        << "no error";
    ASSERT_TRUE(firstRun.process().waitForFinished(generousMs)) << "the first run did not end";
    EXPECT_EQ(firstRun.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(firstRun.process().exitCode(), 0);
    EXPECT_EQ(savedValue(settings, "gewicht"), "0") << "the values are saved before the restart";

    ASSERT_TRUE(secondRun.find("brennwerk", generousMs)) << "no second run";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder / "brennwerk.bak"); }, generousMs))
        << "the second run did not read the settings file";
    EXPECT_EQ(readBytes(folder / "brennwerk.bak"), readBytes(settings))
        << "a start backs up the complete file it reads";

    VncKeyboard secondKeyboard;
    ASSERT_TRUE(secondKeyboard.connectTo(port, generousMs)) << "no VNC connection";
    ASSERT_TRUE(waitForMainWindow(secondKeyboard)) << "the main window does not show";
    ASSERT_TRUE(causeErrorAndChoose(secondKeyboard, tabs, 'b', folder / "bugreport.txt"))
        << "no error: the second run does not have the weight of 0";
    EXPECT_EQ(secondRun.waitForExit(generousMs), std::optional<int>(0)) << "Beenden ends the run";
    EXPECT_EQ(savedValue(settings, "gewicht"), "0");
    EXPECT_EQ(reportedErrors(folder / "bugreport.txt"), 2);
}

#else

TEST(ProgramRestart, TheNewRunStartsWithTheValuesTheFirstSaved) {
    GTEST_SKIP() << "the test types through Qt's VNC platform, which the Windows kit lacks, and "
                    "finds the restarted program through Linux's /proc";
}

#endif

} // namespace
