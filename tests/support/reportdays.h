// Days for the report's tests: a person of 25 years with a table of rows, each row an hour.
#pragma once

#include "model/report.h"

#include <utility>
#include <vector>

inline TableRow row(const char* name, const char* energy) {
    return {name, "", "60", energy};
}

inline ReportInput day(Geschlecht geschlecht, double gewicht, double groesse, bool usepal,
                       std::vector<TableRow> rows = {}) {
    ReportInput input;
    input.gewicht = gewicht;
    input.groesse = groesse;
    input.alter = 25;
    input.geschlecht = geschlecht;
    input.usepal = usepal;
    input.rows = std::move(rows);
    return input;
}
