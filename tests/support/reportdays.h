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

// Ten rounds of the same six activities, each an hour: 60 rows.
inline std::vector<TableRow> sixtyRowsOfSixActivities() {
    std::vector<TableRow> rows;
    for (int round = 0; round < 10; ++round)
        for (const auto& [name, energy] :
             {std::pair{"Gehen", "300"}, std::pair{"Laufen 12 km/h", "1200"},
              std::pair{"Lesen", "50"}, std::pair{"Radfahren", "600"}, std::pair{"Sitzen", "100"},
              std::pair{"Stehen", "150"}})
            rows.push_back(row(name, energy));
    return rows;
}
