// The program's own start-up, step by step as main() does it, until the main window is idle.
#include "idleprobe.h"

#include "app/application.h"
#include "app/errorreporter.h"
#include "app/startup.h"
#include "mainwindow/mainform.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"

int main(int argc, char** argv) {
    startup::initialiseUnits();
    BrennwerkApplication app(argc, argv);
    const ErrorReporter reporter(platform::SettingsFolder() / ErrorReporter::reportFileName);
    startup::initialiseApplication(app, reporter);
    startup::Windows windows = startup::createWindows();
    windows.mainForm->show();
    reportWhenIdle(*windows.mainForm);
    return BrennwerkApplication::exec();
}
