// The bare floor: a Qt main window without any text, shown and idle.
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
