// The program itself, started as the user starts it and used through its keyboard: an error
// while it runs, "Neu starten" in the error box, and the new run, which starts with the values
// the first one saved and ends through "Beenden".
#include "programrun.h"
#include "qtprinters.h"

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

using namespace programrun;

// A program that another one started detached becomes this process's child when its starter
// ends, so that the test can wait for it and stop it.
class AdoptedProgram {
public:
    AdoptedProgram() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptedProgram() {
        if (pid_ != 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    AdoptedProgram(const AdoptedProgram&) = delete;
    AdoptedProgram& operator=(const AdoptedProgram&) = delete;

    bool find(const std::string& name, int timeoutMs) {
        return QTest::qWaitFor([&] { return (pid_ = childNamed(name).value_or(0)) != 0; },
                               timeoutMs);
    }

    // The exit code once it has ended by itself; none if it did not, or was killed.
    std::optional<int> waitForExit(int timeoutMs) {
        int status = 0;
        const bool ended =
            QTest::qWaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeoutMs);
        if (!ended)
            return std::nullopt;
        pid_ = 0;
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

    pid_t pid_ = 0; // none (a plain number: GCC 12 takes an optional one for uninitialized)
};

// The error box opens; then the user presses Alt with the box's key letter. Keys sent before the
// box is on the screen would reach the main window, so the choice waits for it.
bool causeErrorAndChoose(VncKeyboard& keyboard, int tabs, char choice, const fs::path& reportFile) {
    if (!causeError(keyboard, tabs, reportFile))
        return false;
    keyboard.press(static_cast<quint32>(choice), {keysym::alt});
    return true;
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
    ASSERT_TRUE(firstRun.start());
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
