// The activity table's grid and the model's rows: each data row is four text cells.
#pragma once

#include "model/daytable.h"

#include <vector>

class TStringGrid;

TableRow readRow(const TStringGrid& grid, int row);
void writeRow(TStringGrid& grid, int row, const TableRow& cells);
// The data rows, without the header and the input row.
std::vector<TableRow> dataRows(const TStringGrid& grid);
// The data rows as the report reads them: names, minutes and energies. The report shows no rate,
// so that column is not read (every cell costs a lookup in the grid's model); the rates stay
// empty.
std::vector<TableRow> reportRows(const TStringGrid& grid);
