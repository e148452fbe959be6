// The day as a document: the title names the open day file and marks rows not saved, closing the
// window asks before such rows are lost, and a recovery copy keeps them meanwhile against a crash
// or the session's end. The table's changes are looked at once per pass of the event loop, after
// the handler that made them, so that a day of many rows is compared once and not per cell.
#include "mainform.h"

#include "daygrid.h"
#include "dayquestions.h"
#include "dayrecovery.h"

#include "controls/errorhandling.h"
#include "controls/stringgrid.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QTimer>

#include <utility>

void TBrennwerkmainform::watchDayState() {
    QAbstractItemModel* table = werte->model();
    const auto changed = [this] { dayStateMayHaveChanged(); };
    connect(table, &QAbstractItemModel::dataChanged, this, changed);
    connect(table, &QAbstractItemModel::rowsInserted, this, changed);
    connect(table, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(table, &QAbstractItemModel::modelReset, this, changed);
}

void TBrennwerkmainform::dayStateMayHaveChanged() {
    if (std::exchange(stateCheckQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] { ui::guarded([this] { checkDayState(); }); });
}

void TBrennwerkmainform::checkDayState() {
    stateCheckQueued_ = false;
    const std::vector<TableRow> rows = dataRows(*werte);
    showDayName(rows != keptRows_);
    if (!rows.empty() && rows != keptRows_)
        recovery().rowsChanged();
    else if (recovery_)
        recovery_->discard();
}

bool TBrennwerkmainform::hasUnsavedRows() const {
    const std::vector<TableRow> rows = dataRows(*werte);
    return !rows.empty() && rows != keptRows_;
}

// "Montag.brennwerk – Brennwerkplaner", "*" in front while the rows differ from the file's (an
// emptied table too); the window's own caption while no day file is open.
void TBrennwerkmainform::showDayName(bool changed) {
    const QString caption = QStringLiteral("Brennwerkplaner");
    const QString title = dayFile_.isEmpty() ? caption
                                             : (changed ? QStringLiteral("*") : QString()) +
                                                   QFileInfo(dayFile_).fileName() +
                                                   QStringLiteral(" – ") + caption;
    if (title != windowTitle())
        setWindowTitle(title);
}

// A save that is cancelled or fails keeps the program running. When the session ends, the
// system closes the windows (Qt on Windows at WM_ENDSESSION): the recovery copy holds the rows.
bool TBrennwerkmainform::mayEndWithRows() {
    if (sessionEnding_)
        return true;
    if (hasUnsavedRows()) {
        switch (askSavingBeforeEnd(this)) {
        case DayAnswer::ja:
            return saveDayWithDialog();
        case DayAnswer::nein:
            break;
        case DayAnswer::abbrechen:
            return false;
        }
    }
    if (recovery_)
        recovery_->discard();
    return true;
}

DayRecovery& TBrennwerkmainform::recovery() {
    if (!recovery_)
        recovery_ = std::make_unique<DayRecovery>(this, [this] { return shownDay(); });
    return *recovery_;
}

// The restored day counts as rows not saved, in no file.
void TBrennwerkmainform::offerRecoveryCopy() {
    std::optional<SavedDay> day = recovery().takeLeftCopy();
    if (!day)
        return;
    showDay(*day);
    keptRows_.clear();
    dayFile_.clear();
    checkDayState();
}

void TBrennwerkmainform::keepRecoveryCopy() {
    sessionEnding_ = true;
    if (hasUnsavedRows())
        recovery().writeNow();
    else if (recovery_)
        recovery_->discard();
}
