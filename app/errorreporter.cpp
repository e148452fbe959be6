#include "errorreporter.h"

#include "errordialog.h"
#include "programcontrol.h"

#include <buildconfig.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>

namespace {

QString bugReportEntry(const QString& message) {
    return QStringLiteral("Datum/Zeit: %1\nProgramm: Brennwerk %2\nFehler: %3\n")
        .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
             QString::fromLatin1(buildconfig::versionString), message);
}

} // namespace

ErrorReporter::ErrorReporter(std::filesystem::path reportFile, ProgramControl* program)
    : reportFile_(std::move(reportFile)), program_(program) {}

void ErrorReporter::report(const std::string& utf8Message) const {
    const QString message = QString::fromStdString(utf8Message);
    const QString entry = bugReportEntry(message);
    appendBugReport(entry);
    const bool canEnd = program_ && program_->canEnd();
    ErrorDialog box(message, entry, canEnd, QApplication::activeWindow());
    switch (box.ask()) {
    case ErrorDialog::Choice::Continue:
        break;
    case ErrorDialog::Choice::Restart:
        program_->restart();
        break;
    case ErrorDialog::Choice::End:
        program_->end();
        break;
    }
}

void ErrorReporter::record(const std::string& utf8Message) const {
    appendBugReport(bugReportEntry(QString::fromStdString(utf8Message)));
}

// A report that cannot be written must not hide the error itself, so failures are ignored here.
void ErrorReporter::appendBugReport(const QString& entry) const {
    QFile file(reportFile_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write((entry + QLatin1Char('\n')).toUtf8());
}
