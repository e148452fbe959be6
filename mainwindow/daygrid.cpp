#include "daygrid.h"

#include "controls/stringgrid.h"

#include <algorithm>
#include <string>

namespace {

// A cell's text in UTF-8, written into the row's string. The table's cells are mostly ASCII,
// which goes over character by character, without a byte array on the way; anything else
// takes Qt's conversion.
void readCell(const TStringGrid& grid, int column, int row, std::string& utf8) {
    const QString text = grid.Cells(column, row);
    utf8.resize(static_cast<std::size_t>(text.size()));
    char* out = utf8.data();
    for (const QChar unit : text) {
        if (unit.unicode() >= 0x80) {
            utf8 = text.toStdString();
            return;
        }
        *out++ = static_cast<char>(unit.unicode());
    }
}

enum class Columns { All, WithoutRate };

void readCells(const TStringGrid& grid, int row, TableRow& cells, Columns columns) {
    readCell(grid, 0, row, cells.name);
    if (columns == Columns::All)
        readCell(grid, 1, row, cells.rate);
    readCell(grid, 2, row, cells.minutes);
    readCell(grid, 3, row, cells.energy);
}

// The rows are read into their places in the list, without a copy of each cell's text.
std::vector<TableRow> rowsOf(const TStringGrid& grid, Columns columns) {
    const int firstDataRow = 1;
    std::vector<TableRow> rows(
        static_cast<std::size_t>(std::max(0, grid.inputRow() - firstDataRow)));
    for (std::size_t index = 0; index < rows.size(); ++index)
        readCells(grid, firstDataRow + static_cast<int>(index), rows[index], columns);
    return rows;
}

} // namespace

TableRow readRow(const TStringGrid& grid, int row) {
    TableRow cells;
    readCells(grid, row, cells, Columns::All);
    return cells;
}

void writeRow(TStringGrid& grid, int row, const TableRow& cells) {
    grid.setCells(0, row, QString::fromStdString(cells.name));
    grid.setCells(1, row, QString::fromStdString(cells.rate));
    grid.setCells(2, row, QString::fromStdString(cells.minutes));
    grid.setCells(3, row, QString::fromStdString(cells.energy));
}

std::vector<TableRow> dataRows(const TStringGrid& grid) {
    return rowsOf(grid, Columns::All);
}

std::vector<TableRow> reportRows(const TStringGrid& grid) {
    return rowsOf(grid, Columns::WithoutRate);
}
