#include "archivesavedialog.h"

#include "filenames.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString zipExtension = QStringLiteral(".zip");

// Turns the typed name into the archive's name before the dialog checks it, so that the question
// before replacing a file is about the file that will be written.
class ArchiveSaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && !QFileInfo(chosen.front()).isDir()) {
            const QString archive = changeFileExt(chosen.front(), zipExtension);
            if (archive != chosen.front()) {
                // selectFile() leaves the name field alone while it has the focus.
                if (QWidget* focused = focusWidget())
                    focused->clearFocus();
                selectFile(archive);
            }
        }
        QFileDialog::accept();
    }
};

QString qtPatterns(const QString& patterns) {
    QStringList result = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : result) {
        if (pattern.trimmed() == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
    }
    return result.join(QLatin1Char(' '));
}

} // namespace

QString qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], qtPatterns(parts[i + 1])));
    return filters.join(QStringLiteral(";;"));
}

QString askArchiveFileName(QWidget* owner, const QString& filter, const QString& proposedFile) {
    ArchiveSaveDialog dialog(owner);
    // Qt's own dialog, so that it looks and behaves the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The list shows the descriptions only, as they are written.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qtNameFilters(filter));
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    dialog.setDirectory(QFileInfo(proposedFile).absolutePath());
    dialog.selectFile(proposedFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return changeFileExt(dialog.selectedFiles().front(), zipExtension);
}
