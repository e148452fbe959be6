// Runs of the program for a choice kept across runs: a run reads the settings file once, so each
// run is a child process of the test, started on the test program itself with the run's step in
// an environment variable and a filter naming the test that plays the run. A run drives the
// windows as the program makes them and ends as the program does, by destroying the main window.
#pragma once

#include "mainformsettings.h"
#include "mainwindowfixture.h"

#include "settings/settingsfile.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>

#include <fstream>
#include <sstream>

inline std::string settingsText() {
    std::ifstream file(SettingsFile(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void runProgramStep(const char* variable, const char* test, const char* step) {
    SCOPED_TRACE(step);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QString::fromLatin1(step));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + QString::fromLatin1(test)});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// A choice of the result window's menu Ansicht, named KEY in its section, across three runs that
// `test` plays: a look into the menu writes nothing beyond the main window's 18 lines, unchecking
// writes KEY=0, and the third run ("restart") starts with it unchecked.
inline void expectViewChoiceKeptAcrossRuns(const char* variable, const char* test,
                                           const char* key) {
    runProgramStep(variable, test, "never");
    EXPECT_EQ(settingsText(), mainFormSettings()) << "the 18 lines";
    runProgramStep(variable, test, "uncheck");
    EXPECT_EQ(settingsText(),
              mainFormSettings() + iniText({"[Ergebnisform]", std::string(key) + "=0", ""}));
    runProgramStep(variable, test, "restart");
}

// The user opens the result window's menu Ansicht and closes it again without a choice.
inline void lookIntoViewMenu(TErgebnisform& ergebnis) {
    QMenu* view = ergebnis.menuBar()->findChild<QMenu*>(QStringLiteral("Ansicht1"));
    ASSERT_NE(view, nullptr);
    view->popup(QPoint());
    view->close();
}

// The main window's fixture for one run: the settings folder as it is (the runs share it).
class ProgramRun : public MainWindowTest {
protected:
    explicit ProgramRun(const char* variable) : variable_(variable) {}

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(variable_))
            GTEST_SKIP() << "a run of a test across runs, which starts it";
        ui::loadDesignFont();
        platform::initSettingsFolder();
        platform::setRegionalSettings(platform::germanSettings);
        platform::setAnsiCodePage(platform::codePageWindows1252);
        previousHandler =
            ui::setErrorHandler([this](const std::string& message) { errors.push_back(message); });
    }

    QByteArray step() const { return qgetenv(variable_); }

private:
    const char* variable_;
};
