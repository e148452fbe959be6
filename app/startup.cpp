#include "startup.h"

#include "application.h"
#include "errorreporter.h"
#include "programcontrol.h"
#include "sessionend.h"

#include "controls/designfont.h"
#include "controls/errorhandling.h"
#include "mainwindow/mainform.h"
#include "model/dayfile.h"
#include "platform/endsignals.h"
#include "platform/regional.h"
#include "platform/runningmark.h"
#include "platform/settingsfolder.h"
#include "platform/textcodec.h"
#include "resultwindow/ergebnisform.h"
#include "settings/settingsfile.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

namespace startup {
namespace {

char32_t firstCharacter(const QString& text, char32_t fallback) {
    const QList<uint> characters = text.toUcs4();
    return characters.isEmpty() ? fallback : static_cast<char32_t>(characters.front());
}

platform::RegionalSettings settingsOfUserLocale() {
    const QLocale locale = QLocale::system();
    return {firstCharacter(locale.decimalPoint(), U'.'),
            firstCharacter(locale.groupSeparator(), U',')};
}

} // namespace

void initialiseUnits() {
    platform::initSettingsFolder();
    initSettingsFile();
    platform::setRegionalSettings(settingsOfUserLocale());
    platform::setAnsiCodePage(platform::systemAnsiCodePage());
}

void initialiseApplication(QApplication& app, const ErrorReporter& reporter) {
    QApplication::setApplicationName(QStringLiteral("Brennwerk"));
    ui::loadDesignFont();
    // The program speaks German, so do Qt's own dialogs and message-box buttons.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    ui::setErrorHandler([&reporter](const std::string& message) { reporter.report(message); });
}

Windows createWindows() {
    Windows windows;
    windows.mainForm = std::make_unique<TBrennwerkmainform>();
    windows.ergebnisform = new TErgebnisform(windows.mainForm.get());
    windows.mainForm->setErgebnisform(windows.ergebnisform);
    return windows;
}

namespace {

// Taken before the application object removes the options that Qt itself reads, so that a
// restart gets all of them again.
QStringList programArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// "brennwerk DATEI.brennwerk" opens that day file; other arguments are no request of the
// program's and are left alone.
void openDayFileOfArguments(TBrennwerkmainform& form) {
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && hasDayFileExtension(arguments[1].toStdString()))
        form.openDayFile(arguments[1]);
}

// Once the window is up, from the message loop as any handler, so that a message (a bad file)
// is a box like any other: first the rows an earlier run could not save, then the day file of
// the command line, which asks before it replaces them.
void afterTheStart(TBrennwerkmainform& form) {
    QTimer::singleShot(0, &form, [&form] {
        ui::guarded([&] { form.offerRecoveryCopy(); });
        ui::guarded([&] { openDayFileOfArguments(form); });
    });
}

void startAgainIfAsked(const ProgramControl& program) {
    if (!program.startAgainIfAsked())
        QMessageBox::critical(nullptr, QStringLiteral("Fehler"),
                              QStringLiteral("Brennwerk konnte nicht neu gestartet werden."));
}

} // namespace

int runProgram(int& argc, char** argv, const std::function<void(TBrennwerkmainform&)>& whenShown) {
    // From here on an end signal waits in its pipe until the main window can save its values.
    platform::watchEndSignals();
    platform::markProgramRunning(); // for the Windows installer: held until the process ends
    initialiseUnits();
    const QStringList arguments = programArguments(argc, argv);
    BrennwerkApplication app(argc, argv);
    ProgramControl program(QCoreApplication::applicationFilePath(), arguments);
    const ErrorReporter reporter(platform::SettingsFolder() / ErrorReporter::reportFileName,
                                 &program);
    initialiseApplication(app, reporter);
    SessionEnd sessionEnd(reporter);
    Windows windows = createWindows();
    QObject::connect(windows.mainForm.get(), &TBrennwerkmainform::closed, &app,
                     &QApplication::quit);
    sessionEnd.watch(*windows.mainForm);
    int exitCode = 0;
    if (!sessionEnd.endAsked()) {
        windows.mainForm->show();
        program.mainWindowRunning(windows.mainForm.get());
        afterTheStart(*windows.mainForm);
        if (whenShown)
            whenShown(*windows.mainForm);
        exitCode = BrennwerkApplication::exec();
    }
    windows.mainForm.reset(); // saves its values, then destroys the result window
    startAgainIfAsked(program);
    return exitCode;
}

} // namespace startup
