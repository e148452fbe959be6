// The recovery copy of the day while the table holds rows not saved (model/recoverycopy.h): written
// through the safe save a moment after a change of the table, never more than once a second, and
// at once when the session ends; removed when the rows are saved, discarded or emptied. At the
// start, a copy that no running copy of the program holds any more is offered.
#pragma once

#include "model/dayfile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

class DayRecovery : public QObject {
public:
    // `shownDay` gives the day as the window shows it when a copy is written; boxes open over
    // `owner`.
    DayRecovery(QWidget* owner, std::function<SavedDay()> shownDay);

    // The table changed and holds rows not saved. A write that fails is reported once per run.
    void rowsChanged();
    // The session ends: the copy now. A failure raises the platform's FileError.
    void writeNow();
    // The rows were saved, discarded or emptied.
    void discard();

    // A copy left by a run that ended without saving its rows: a copy that cannot be read is
    // kept aside and reported; a readable one is offered, and its day returned if the user
    // wants it back (the copy then becomes this run's own), else removed.
    std::optional<SavedDay> takeLeftCopy();

private:
    void writeDue();
    void write();
    // This run's number, claimed with the first copy it writes (0: none free).
    int ownNumber();
    std::filesystem::path fileOf(int number) const;
    void setAside(int number, const QString& reason);

    QWidget* owner_;
    std::function<SavedDay()> shownDay_;
    QTimer due_;
    QElapsedTimer sinceWrite_;
    int number_ = 0;
    bool failureReported_ = false;
};
