// Brennwerk: the daily energy requirement of a person, from the day's activities or PAL level.
#include "application.h"
#include "errorreporter.h"
#include "startup.h"

#include "mainwindow/mainform.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"

int main(int argc, char** argv) {
    startup::initialiseUnits();
    BrennwerkApplication app(argc, argv);
    const ErrorReporter reporter(platform::SettingsFolder() / ErrorReporter::reportFileName);
    startup::initialiseApplication(app, reporter);
    startup::Windows windows = startup::createWindows();
    QObject::connect(windows.mainForm.get(), &TBrennwerkmainform::closed, &app,
                     &QApplication::quit);
    windows.mainForm->show();
    const int exitCode = BrennwerkApplication::exec();
    // The main window saves its values while the application still exists.
    windows.mainForm.reset();
    windows.ergebnisform.reset();
    return exitCode;
}
