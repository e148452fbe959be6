// What the about dialog's tests share: the user's language and version for a test, opening the
// dialog, the ways of closing it, and its deferred deletion carried out.
#pragma once

#include "userscopes.h"

#include "about/infodialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <array>

// The dialog as the main window makes it, shown; the update check asks the given web server
// instead of the maker's.
inline Tinfodialog* openAboutDialog(QWidget* owner, const QString& webServer = QString()) {
    auto* dialog = new Tinfodialog(owner);
    dialog->Zipname = QStringLiteral("brennwerk.zip");
    if (!webServer.isEmpty())
        dialog->Webserver = webServer;
    dialog->show();
    return dialog;
}

// A closed dialog frees itself through the event loop; the tests have none running.
inline void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The ways in which a user closes the dialog: OK, and the title bar's close (Alt+F4 asks the
// window to close the same way).
struct ClosingWay {
    const char* name;
    void (*close)(Tinfodialog&);
};
inline const std::array<ClosingWay, 2> closingWays = {{
    {"OK", [](Tinfodialog& d) { d.okbut->click(); }},
    {"title bar", [](Tinfodialog& d) { d.close(); }},
}};

// Escape where the user presses it: on the control that has the focus.
inline void pressEscape(Tinfodialog& dialog) {
    QWidget* focused = dialog.focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &dialog, Qt::Key_Escape);
}
