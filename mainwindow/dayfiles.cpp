// Day files: the person's data and the activity table saved as a file and opened again, by the
// buttons "Öffnen…" and "Speichern…", by a file dropped on the window and from the command line.
// The file's format is the model's (model/dayfile); these handlers read and fill the controls.
#include "mainform.h"

#include "daygrid.h"
#include "dayquestions.h"

#include "controls/enhancededit.h"
#include "controls/errorhandling.h"
#include "controls/fileerrorbox.h"
#include "controls/radiogroup.h"
#include "controls/stringgrid.h"
#include "platform/atomicfile.h"
#include "resultwindow/ergebnisform.h"
#include "settings/featuresettings.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <string_view>

namespace {

// Where the folder last used for day files is kept in the settings file.
constexpr std::string_view folderSection = "Tagesdateien";
constexpr std::string_view folderKey = "Ordner";

QString fileFilter() {
    return QStringLiteral("Brennwerk-Tag (*.brennwerk)");
}

// The folder last used for day files; the documents folder until one was used.
QString dayFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QString::fromStdString(
        FeatureSetting(folderSection, folderKey, documents.toStdString()));
}

void rememberFolderOf(const QString& file) {
    SetFeatureSetting(folderSection, folderKey,
                      QDir::toNativeSeparators(QFileInfo(file).absolutePath()).toStdString());
}

std::filesystem::path pathOf(const QString& file) {
    return platform::pathFromUtf8(file.toStdString());
}

// The day file a drag carries: one local file with the day files' extension.
QString draggedDayFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    const QString file = url.toLocalFile();
    return url.isLocalFile() && hasDayFileExtension(file.toStdString()) ? file : QString();
}

} // namespace

SavedDay TBrennwerkmainform::shownDay() const {
    SavedDay day;
    day.person = {static_cast<double>(gewicht->Value()), static_cast<double>(groesse->Value()),
                  static_cast<double>(alter->Value()), geschlecht->ItemIndex(),
                  usepal->isChecked()};
    day.rows = dataRows(*werte);
    return day;
}

// Each field's value is the number read and not one rounded to the field's decimals.
void TBrennwerkmainform::showDay(const SavedDay& day) {
    gewicht->setValueExactly(day.person.gewicht);
    groesse->setValueExactly(day.person.groesse);
    alter->setValueExactly(day.person.alter);
    geschlecht->setItemIndex(day.person.geschlecht);
    usepal->setChecked(day.person.usepal);
    werte->clearRows();
    werte->setRowCount(static_cast<int>(day.rows.size()) + 2);
    for (std::size_t index = 0; index < day.rows.size(); ++index)
        writeRow(*werte, static_cast<int>(index) + 1, day.rows[index]);
    keptRows_ = day.rows;
}

bool TBrennwerkmainform::mayReplaceTable() {
    const std::vector<TableRow> rows = dataRows(*werte);
    if (rows.empty() || rows == keptRows_)
        return true;
    return confirmReplacingRows(this);
}

void TBrennwerkmainform::openDayFile(const QString& file) {
    if (mayReplaceTable())
        readAndShowDay(file);
}

void TBrennwerkmainform::readAndShowDay(const QString& file) {
    SavedDay day;
    if (!ui::reportingFileErrors(this, [&] { day = readDayFile(pathOf(file)); }))
        return;
    showDay(day);
    dayFile_ = file;
    rememberFolderOf(file);
    // The report shown is the previous day's: it goes until "Berechnen" writes this day's.
    if (Ergebnisform)
        Ergebnisform->hide();
    checkDayState();
}

void TBrennwerkmainform::TagoeffnenClick() {
    if (!mayReplaceTable())
        return;
    QFileDialog dialog(this, QStringLiteral("Tag öffnen"), dayFolder(),
                       fileFilter() + QStringLiteral(";;Alle Dateien (*)"));
    dialog.setObjectName(QStringLiteral("TagOeffnenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    readAndShowDay(dialog.selectedFiles().constFirst());
}

void TBrennwerkmainform::TagspeichernClick() {
    saveDayWithDialog();
}

void TBrennwerkmainform::saveDayToItsFile() {
    if (dayFile_.isEmpty())
        saveDayWithDialog();
    else
        saveDayTo(dayFile_);
}

// The dialog proposes the open day's name in its folder, else "Tag.brennwerk" in the folder last
// used; it adds the extension to a name typed without one and asks before it replaces a file.
bool TBrennwerkmainform::saveDayWithDialog() {
    const QFileInfo open(dayFile_);
    QFileDialog dialog(this, QStringLiteral("Tag speichern"),
                       dayFile_.isEmpty() ? dayFolder() : open.absolutePath(), fileFilter());
    dialog.setObjectName(QStringLiteral("TagSpeichernDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromLatin1(dayFileExtension.substr(1).data()));
    dialog.selectFile(dayFile_.isEmpty() ? QStringLiteral("Tag.brennwerk") : open.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveDayTo(dialog.selectedFiles().constFirst());
}

bool TBrennwerkmainform::saveDayTo(const QString& file) {
    const SavedDay day = shownDay();
    if (!ui::reportingFileErrors(this, [&] { writeDayFile(pathOf(file), day); }))
        return false;
    keptRows_ = day.rows;
    dayFile_ = file;
    rememberFolderOf(file);
    checkDayState();
    return true;
}

void TBrennwerkmainform::dragEnterEvent(QDragEnterEvent* event) {
    if (draggedDayFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

// Opened once the drop has ended, so that the program the file came from is not kept waiting
// while a question or a message is open.
void TBrennwerkmainform::dropEvent(QDropEvent* event) {
    const QString file = draggedDayFile(event->mimeData());
    if (file.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, file] { ui::guarded([&] { openDayFile(file); }); });
}
