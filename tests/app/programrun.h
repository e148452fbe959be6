// The program itself, started as the user starts it, with its windows shown through Qt's VNC
// platform so that a test types into them (vnckeyboard.h), each run with a settings folder of
// its own (the tests start it on Linux only), and a value read from a settings file it saved.
#pragma once

#include "app/startup.h"
#include "controls/enhancededit.h"
#include "mainwindow/mainform.h"
#include "resultwindow/ergebnisform.h"

#include "builtprogram.h"
#include "tempdir.h"
#include "vnckeyboard.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <filesystem>
#include <string>

namespace programrun {

namespace fs = std::filesystem;

constexpr int generousMs = 120000;

inline quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

inline bool vncPlatformInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*qvnc*")}).isEmpty();
}

// How many presses of Tab lead from the weight, which has the focus when the main window opens,
// to "Berechnen", in the window as the program builds it; -1 if the window opens otherwise.
inline int tabsToBerechnen() {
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

inline int reportedErrors(const fs::path& reportFile) {
    return static_cast<int>(QString::fromUtf8(readBytes(reportFile))
                                .count(QStringLiteral("Fehler: Gleitkommadivision durch Null")));
}

inline void replaceWeightByZero(VncKeyboard& keyboard) {
    keyboard.press(keysym::end);
    keyboard.pressTimes(keysym::backSpace, 8);
    keyboard.type(QStringLiteral("0"));
}

// The user presses "Berechnen" with a weight of 0: the basal rate divides by zero and the error
// box opens. Returns once the error's report is written, just before the box opens, and the box
// is on the screen: the screen is no longer the one of the main window with "Berechnen" in focus
// (its button looks the same once it is let go). Every key sent before has been handled then,
// and keys sent from then on reach the box.
inline bool causeError(VncKeyboard& keyboard, int tabs, const fs::path& reportFile) {
    const int before = reportedErrors(reportFile);
    keyboard.pressTimes(keysym::tab, tabs);
    const QByteArray mainWindowOnly = keyboard.settledScreen(generousMs);
    if (mainWindowOnly.isEmpty())
        return false;
    keyboard.press(keysym::space);
    return QTest::qWaitFor([&] { return reportedErrors(reportFile) > before; }, generousMs) &&
           keyboard.waitForScreen([&](const QByteArray& now) { return now != mainWindowOnly; },
                                  generousMs);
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

    bool start() {
        startBuiltProgram(process_, QStringLiteral(BRENNWERK_BINARY_DIR "/brennwerk"));
        return process_.waitForStarted();
    }

private:
    QProcess process_;
};

// Keys reach the main window once it is on the screen.
inline bool waitForMainWindow(VncKeyboard& keyboard) {
    return keyboard.waitForAWindow(generousMs);
}

inline std::string savedValue(const fs::path& settings, const std::string& key) {
    const std::string text = readBytes(settings);
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size() + 2;
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

} // namespace programrun
