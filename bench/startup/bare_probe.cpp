// The floor: a bare Qt main window, shown and idle.
#include "idleprobe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(470, 355);
    window.show();
    reportWhenIdle(window);
    return QApplication::exec();
}
