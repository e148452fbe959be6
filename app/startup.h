// The program's start-up steps, in order; main() runs them, the tests run them too.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>

class QApplication;
class ErrorReporter;
class TBrennwerkmainform;
class TErgebnisform;

namespace startup {

// Before the application object exists: the settings folder, the regional number settings and
// the code page of the INI files.
void initialiseUnits();

// On the application object: the title, Qt's German texts, the general error handler.
void initialiseApplication(QApplication& app, const ErrorReporter& reporter);

// The result window belongs to the main window: on Windows it is a window owned by it (no
// taskbar button of its own, minimised with it, always above it), on X11 transient for it and
// off the taskbar (controls/ownedwindow.h). The main window's end saves its values first and
// then destroys the result window with its other children, so the result window lives as long
// as the main window.
struct Windows {
    std::unique_ptr<TBrennwerkmainform> mainForm;
    QPointer<TErgebnisform> ergebnisform;
};

// The main window (its creation restores the saved values and reads the activity list), then
// the hidden result window.
Windows createWindows();

// The whole program: every step above in order, the message loop until the main window closes
// (or the session ends, or a signal ends the program, also during the start: see SessionEnd), then
// the main window's end
// (which saves its values) while the application still exists, and
// the new run that the error box may have asked for.
// `whenShown` runs once the main window is shown (the start-up benchmark hooks in there).
int runProgram(int& argc, char** argv,
               const std::function<void(TBrennwerkmainform&)>& whenShown = {});

} // namespace startup
