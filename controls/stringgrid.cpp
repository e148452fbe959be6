#include "stringgrid.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

TStringGrid::TStringGrid(int columns, QWidget* parent) : QTableWidget(0, columns, parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < columns; ++column)
        setHorizontalHeaderItem(column, new QTableWidgetItem);
    setRowCount(2);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { onCurrentCellChanged(row, column); });
}

void TStringGrid::setRowCount(int rowsWithHeader) {
    // Rows that go away move the current cell; that is not the user's selection.
    const QSignalBlocker quiet(this);
    QTableWidget::setRowCount(std::max(rowsWithHeader, 2) - 1);
}

QString TStringGrid::Cells(int column, int row) const {
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return cell ? cell->text() : QString();
}

void TStringGrid::setCells(int column, int row, const QString& text) {
    if (row == 0) {
        horizontalHeaderItem(column)->setText(text);
        return;
    }
    if (QTableWidgetItem* cell = item(row - 1, column))
        cell->setText(text);
    else
        setItem(row - 1, column, new QTableWidgetItem(text));
}

int TStringGrid::selectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return currentRow() >= 0 ? currentRow() + 1 : 0;
    int top = ranges.front().topRow();
    for (const QTableWidgetSelectionRange& range : ranges)
        top = std::min(top, range.topRow());
    return top + 1;
}

void TStringGrid::selectRow(int row) {
    selectingByProgram_ = true;
    QTableWidget::selectRow(row - 1);
    selectingByProgram_ = false;
}

void TStringGrid::removeDataRow(int row) {
    const QSignalBlocker quiet(this);
    removeRow(row - 1);
}

void TStringGrid::clearRows() {
    const QSignalBlocker quiet(this);
    clearContents();
    setRowCount(2);
}

void TStringGrid::setDefaultColumnWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, width);
}

void TStringGrid::onCurrentCellChanged(int currentRow, int currentColumn) {
    if (!selectingByProgram_ && currentRow >= 0)
        emit selectCell(currentColumn, currentRow + 1);
}
