// The number settings the start-up takes from the user's locale: a German and an English locale,
// each in a process that starts with it, through the program's own start-up steps. The decimal
// separator shows in the activity list the first start writes, both separators in a numeric
// field of the main window.
#include "app/startup.h"
#include "controls/enhancededit.h"
#include "mainwindow/mainform.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"

#include "scopedenvironment.h"
#include "tempdir.h"
#include "testlocales.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

// The line of the activity list file that holds the second activity's value for women.
std::string secondWomensValueLine() {
    std::ifstream file(platform::SettingsFolder() / "taetigkeiten.ini", std::ios::binary);
    std::string line;
    while (std::getline(file, line))
        if (line.starts_with("Energie-Frau2="))
            return line.substr(0, line.find('\r'));
    return "(none)";
}

// The start-up as the program runs it, up to the windows; then what the user would see: the
// factor 1234.5 in its field, and the value written into the new activity list.
[[noreturn]] void startAndShowNumbers() {
    startup::initialiseUnits();
    fs::remove(platform::SettingsFolder() / "taetigkeiten.ini");
    const startup::Windows windows = startup::createWindows();
    windows.mainForm->palwert->setValue(1234.5);
    std::fprintf(stderr, "palwert <%s> %s\n", windows.mainForm->palwert->text().toUtf8().data(),
                 secondWomensValueLine().c_str());
    std::fflush(stderr);
    std::_Exit(0);
}

struct LocaleCase {
    const char* name;
    const char* shown; // a regular expression for what startAndShowNumbers() prints
};

TEST(RegionalStart, TheSeparatorsComeFromTheUsersLocale) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process that starts with the locale
    const LocaleCase cases[] = {
        {"de_DE.UTF-8", "palwert <1\\.234,5> Energie-Frau2=0,17"},
        {"en_US.UTF-8", "palwert <1,234\\.5> Energie-Frau2=0\\.17"},
    };
    // The process of one case finds the locales where the test made them (LOCPATH). It ends
    // without removing what it made, so it makes nothing: its temporary folders would stay.
    const bool inCaseProcess = !GTEST_FLAG_GET(internal_run_death_test).empty();
    std::optional<TempDir> locales;
    std::optional<TempDir> caseTemporaries;
    ScopedEnvironment environment;
    if (!inCaseProcess) {
        locales.emplace();
        if (!makeLocales(locales->path(), {"de_DE.UTF-8=de_DE,UTF-8", "en_US.UTF-8=en_US,UTF-8"}))
            GTEST_SKIP() << "localedef cannot make the test's locales (package locales)";
        environment.set("LOCPATH", locales->path().c_str());
        caseTemporaries.emplace();
        environment.set("TMPDIR", caseTemporaries->path().c_str());
    }
    for (const LocaleCase& locale : cases) {
        SCOPED_TRACE(locale.name);
        environment.set("LC_ALL", locale.name);
        EXPECT_EXIT(startAndShowNumbers(), ::testing::ExitedWithCode(0), locale.shown);
    }
    if (caseTemporaries) {
        for (const auto& entry : fs::directory_iterator(caseTemporaries->path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("brennwerk-test-"))
                << "a case's process left its temporary folder " << entry.path();
    }
}

#else

TEST(RegionalStart, TheSeparatorsComeFromTheUsersLocale) {
    GTEST_SKIP() << "under Wine the user's locale is the Wine prefix's, set when it is made; the "
                    "Linux build starts with a German and an English locale";
}

#endif

} // namespace
