// A grid of text cells addressed like the program's activity table: row 0 is the fixed header
// row, so RowCount counts it too, and Cells(column, 0) are the header texts.
#pragma once

#include <QTableWidget>

class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(int columns, QWidget* parent = nullptr);

    int RowCount() const { return rowCount() + 1; }
    void setRowCount(int rowsWithHeader);

    QString Cells(int column, int row) const;
    void setCells(int column, int row, const QString& text);

    // The top row of the selected range (0 when nothing is selected), in grid rows.
    int selectedRow() const;
    // Selects one row without raising selectCell.
    void selectRow(int row);

    // Removes a data row; the rows below move up.
    void removeDataRow(int row);
    // Empties every cell below the header and leaves the header and one empty row.
    void clearRows();

    // Gives every column the same width, as the window does on resize.
    void setDefaultColumnWidth(int width);

signals:
    // The user moves the selection (mouse or keyboard) to a cell; row in grid rows.
    void selectCell(int column, int row);

private:
    void onCurrentCellChanged(int currentRow, int currentColumn);

    bool selectingByProgram_ = false;
};
