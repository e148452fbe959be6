#include "dayrecovery.h"

#include "model/recoverycopy.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/runningmark.h"
#include "platform/settingsfolder.h"

#include "dayquestions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The moment after a change: the typing of a few keys goes into one write.
constexpr int momentMs = 200;
constexpr int leastMsBetweenWrites = 1000;
// Numbers tried for a run's own copy: more copies than anyone runs at once.
constexpr int numbersTried = 64;

void showError(QWidget* owner, const QString& text) {
    QMessageBox::critical(owner, QStringLiteral("Fehler"), text);
}

QString rowsOf(std::size_t rows) {
    return rows == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(rows);
}

QString writtenAt(const fs::path& file) {
    const QDateTime time =
        QFileInfo(QString::fromStdString(platform::pathToUtf8(file))).lastModified();
    return QLocale(QLocale::German).toString(time, QStringLiteral("dd.MM.yyyy, HH:mm 'Uhr'"));
}

} // namespace

DayRecovery::DayRecovery(QWidget* owner, std::function<SavedDay()> shownDay)
    : owner_(owner), shownDay_(std::move(shownDay)) {
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, [this] { writeDue(); });
}

void DayRecovery::rowsChanged() {
    if (due_.isActive())
        return;
    const qint64 since = sinceWrite_.isValid() ? sinceWrite_.elapsed() : leastMsBetweenWrites;
    due_.start(static_cast<int>(std::max<qint64>(momentMs, leastMsBetweenWrites - since)));
}

void DayRecovery::writeNow() {
    due_.stop();
    write();
}

void DayRecovery::discard() {
    due_.stop();
    if (number_ == 0)
        return;
    std::error_code ignored; // a copy that cannot be removed is offered once more, no harm
    fs::remove(fileOf(number_), ignored);
}

// No box for every change: the first failure of a run is told, the later ones are not.
void DayRecovery::writeDue() {
    try {
        write();
    } catch (const platform::Error& error) {
        if (std::exchange(failureReported_, true))
            return;
        showError(owner_,
                  QStringLiteral("Die Wiederherstellungskopie der Tabelle konnte nicht "
                                 "geschrieben werden. Bis der Tag gespeichert ist, gehen die "
                                 "Einträge verloren, wenn das Programm abstürzt.\n\n") +
                      QString::fromUtf8(error.what()));
    }
}

void DayRecovery::write() {
    sinceWrite_.start();
    const int number = ownNumber();
    if (number == 0)
        throw platform::FileError("Für die Wiederherstellungskopie ist keine Nummer frei.");
    writeDayFile(fileOf(number), shownDay_());
}

// A number whose mark no running copy holds and that names no copy left by an earlier run.
int DayRecovery::ownNumber() {
    for (int number = 1; number_ == 0 && number <= numbersTried; ++number)
        if (!fs::exists(fileOf(number)) &&
            platform::claimCopyMark(platform::SettingsFolder(), number))
            number_ = number;
    return number_;
}

fs::path DayRecovery::fileOf(int number) const {
    return platform::SettingsFolder() / recoveryFileName(number);
}

// Never opened half, never removed: the user may still want what it holds.
void DayRecovery::setAside(int number, const QString& reason) {
    const fs::path aside = platform::SettingsFolder() / setAsideFileName(number);
    std::error_code error;
    fs::rename(fileOf(number), aside, error);
    showError(owner_, QStringLiteral("Die Wiederherstellungskopie „%1“ konnte nicht gelesen "
                                     "werden und ist als „%2“ aufbewahrt.\n\n%3")
                          .arg(QString::fromStdString(recoveryFileName(number)),
                               QString::fromStdString(setAsideFileName(number)), reason));
}

std::optional<SavedDay> DayRecovery::takeLeftCopy() {
    for (const int number : recoveryCopiesIn(platform::SettingsFolder())) {
        // Held: the copy of a copy of the program that runs now.
        if (!platform::claimCopyMark(platform::SettingsFolder(), number))
            continue;
        SavedDay day;
        try {
            day = readDayFile(fileOf(number));
        } catch (const platform::Error& error) {
            setAside(number, QString::fromUtf8(error.what()));
            continue;
        }
        number_ = number;
        const QString text = QStringLiteral("Beim letzten Beenden waren Einträge nicht "
                                            "gespeichert (%1 vom %2). Wiederherstellen?")
                                 .arg(rowsOf(day.rows.size()), writtenAt(fileOf(number)));
        if (!day.rows.empty() && confirmRestoring(owner_, text))
            return day;
        discard();
        return std::nullopt;
    }
    return std::nullopt;
}
