#include "archivesavedialog.h"

#include "filenames.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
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

// What both dialogs share: the filter, the ".zip" suffix for a name without extension, and the
// proposed file in its folder.
void prepare(QFileDialog& dialog, const QString& filter, const QString& proposedFile) {
    // The list shows the descriptions only, as they are written.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qtNameFilters(filter));
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    dialog.setDirectory(QFileInfo(proposedFile).absolutePath());
    dialog.selectFile(proposedFile);
}

// The archive's name for the file the user chose; empty when the user cancelled.
QString chosenArchive(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return changeFileExt(dialog.selectedFiles().front(), zipExtension);
}

// Qt's dialog turns the typed name into the archive's before it asks about replacing it.
QString askInQtDialog(QWidget* owner, const QString& filter, const QString& proposedFile) {
    ArchiveSaveDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    prepare(dialog, filter, proposedFile);
    return chosenArchive(dialog);
}

// Asked in Qt's words (from its German texts), as Qt's own dialog asks.
bool replacingConfirmed(QWidget* owner, const QString& title, const QString& archive) {
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?");
    return QMessageBox::warning(owner, title, question.arg(QFileInfo(archive).fileName()),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

// The platform's dialog would ask about the typed name, which need not be the archive's: the
// question about the archive comes when the dialog has closed, and who says no gets the dialog
// again at the archive, as Qt's dialog stays open then.
QString askInPlatformDialog(QWidget* owner, const QString& filter, const QString& proposedFile) {
    QString proposed = proposedFile;
    for (;;) {
        QFileDialog dialog(owner);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        prepare(dialog, filter, proposed);
        const QString archive = chosenArchive(dialog);
        if (archive.isEmpty() || !QFileInfo::exists(archive) ||
            replacingConfirmed(owner, dialog.windowTitle(), archive))
            return archive;
        proposed = archive;
    }
}

} // namespace

ArchiveDialog archiveDialogOfThisSystem() {
#ifdef _WIN32
    return ArchiveDialog::Platform;
#else
    return ArchiveDialog::Qt;
#endif
}

QString qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], qtPatterns(parts[i + 1])));
    return filters.join(QStringLiteral(";;"));
}

QString askArchiveFileName(QWidget* owner, const QString& filter, const QString& proposedFile,
                           ArchiveDialog dialog) {
    return dialog == ArchiveDialog::Platform ? askInPlatformDialog(owner, filter, proposedFile)
                                             : askInQtDialog(owner, filter, proposedFile);
}
