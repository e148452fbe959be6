#include "daygrid.h"

#include "controls/stringgrid.h"

#include <algorithm>
#include <string>

namespace {

// A cell's text in UTF-8. The table's cells are mostly ASCII, which goes over character by
// character into the string itself, without a byte array on the way; anything else takes Qt's
// conversion.
std::string utf8Of(const QString& text) {
    std::string utf8(static_cast<std::size_t>(text.size()), '\0');
    char* out = utf8.data();
    for (const QChar unit : text) {
        if (unit.unicode() >= 0x80)
            return text.toStdString();
        *out++ = static_cast<char>(unit.unicode());
    }
    return utf8;
}

std::string cellText(const TStringGrid& grid, int column, int row) {
    return utf8Of(grid.Cells(column, row));
}

} // namespace

TableRow readRow(const TStringGrid& grid, int row) {
    return {cellText(grid, 0, row), cellText(grid, 1, row), cellText(grid, 2, row),
            cellText(grid, 3, row)};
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
