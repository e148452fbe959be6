// The fair floor: a Qt main window showing one line of text, shown and idle. Any program that
// shows text pays for the font system once; this window pays that and little more.
#include "idleprobe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Tagesenergiebedarf"), &window));
    window.resize(470, 355);
    window.show();
    reportWhenIdle(window);
    return QApplication::exec();
}
