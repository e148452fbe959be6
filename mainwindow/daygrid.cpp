#include "daygrid.h"

#include "controls/stringgrid.h"

#include <algorithm>

TableRow readRow(const TStringGrid& grid, int row) {
    return {grid.Cells(0, row).toStdString(), grid.Cells(1, row).toStdString(),
            grid.Cells(2, row).toStdString(), grid.Cells(3, row).toStdString()};
}

void writeRow(TStringGrid& grid, int row, const TableRow& cells) {
    grid.setCells(0, row, QString::fromStdString(cells.name));
    grid.setCells(1, row, QString::fromStdString(cells.rate));
    grid.setCells(2, row, QString::fromStdString(cells.minutes));
    grid.setCells(3, row, QString::fromStdString(cells.energy));
}

std::vector<TableRow> dataRows(const TStringGrid& grid) {
    std::vector<TableRow> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, grid.RowCount())));
    for (int row = 1; grid.isDataRow(row); ++row)
        rows.push_back(readRow(grid, row));
    return rows;
}
