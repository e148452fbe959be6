// A grid of text cells addressed like the program's activity table: row 0 is the fixed header
// row, so RowCount counts it too, and Cells(column, 0) are the header texts. The rows between
// the header and the last row are the data rows; the last row is the empty input row.
#pragma once

#include <QTableWidget>

#include <functional>
#include <optional>

class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    // Asked before the user's click or key selects a row; returns whether the selection may
    // move there (false leaves it where it was).
    using SelectCellHandler = std::function<bool(int column, int row)>;

    explicit TStringGrid(int columns, QWidget* parent = nullptr);

    int RowCount() const { return rowCount() + 1; }
    void setRowCount(int rowsWithHeader);

    QString Cells(int column, int row) const;
    void setCells(int column, int row, const QString& text);

    int inputRow() const { return RowCount() - 1; }
    bool isDataRow(int row) const { return row > 0 && row < inputRow(); }

    // The top row of the selected range in grid rows; 0 when no row is selected.
    int selectedRow() const;
    // Selects one row without asking the select-cell handler.
    void selectRow(int row);

    void setSelectCellHandler(SelectCellHandler handler);

    // Removes a data row; the rows below move up.
    void removeDataRow(int row);
    // Empties every cell below the header and leaves the header and one empty row.
    void clearRows();

    // The header row's cells in their own colour; the room beside them stays as it is.
    void setHeaderColor(const QColor& color);

    // Gives every column the same width, as the window does on resize.
    void setDefaultColumnWidth(int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Typing letters does not jump to a row: only clicks and navigation keys select.
    void keyboardSearch(const QString&) override {}

private:
    static std::optional<CursorAction> navigation(int key);
    bool mayMoveTo(const QModelIndex& target);

    SelectCellHandler selectCellHandler_;
    bool pressRefused_ = false;
};
