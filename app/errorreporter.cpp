#include "errorreporter.h"

#include <buildconfig.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

ErrorReporter::ErrorReporter(std::filesystem::path reportFile)
    : reportFile_(std::move(reportFile)) {}

void ErrorReporter::report(const std::string& utf8Message) const {
    const QString message = QString::fromStdString(utf8Message);
    appendBugReport(message);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorReporterBox"));
    box.setInformativeText(QStringLiteral("Das Programm kann fortgesetzt werden."));
    box.setDefaultButton(box.addButton(QStringLiteral("&Fortsetzen"), QMessageBox::AcceptRole));
    box.exec();
}

// A report that cannot be written must not hide the error itself, so failures are ignored here.
void ErrorReporter::appendBugReport(const QString& message) const {
    QFile file(reportFile_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString entry = QStringLiteral("Datum/Zeit: %1\nProgramm: Brennwerk %2\nFehler: %3\n\n")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                   QString::fromLatin1(buildconfig::versionString), message);
    file.write(entry.toUtf8());
}
