// The energy report: basal rate, activity energy, thermogenesis, totals and the BMI with its class
// and weight advice, written line by line into a sink (the result window, or a test).
#pragma once

#include "daytable.h"
#include "reportfigures.h"

#include "platform/messagepattern.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct ReportInput {
    double gewicht = 0; // kg
    double groesse = 0; // cm
    double alter = 0;   // years
    Geschlecht geschlecht = Geschlecht::Keines;
    bool usepal = false;
    std::vector<TableRow> rows; // the data rows only, without header and input row
};

class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void clear() = 0;
    // An empty line appends a blank line.
    virtual void appendLine(const std::string& utf8Line) = 0;
    // A line of a message pattern filled with the arguments. A sink that collects the report's
    // text may fill it in there, without a string per line.
    virtual void appendFilledLine(const platform::MessagePattern& pattern,
                                  std::initializer_list<std::string_view> arguments);
};

inline constexpr double kJPerKcal = 4.1868;
// The postprandial thermogenesis: 6 % of basal and activity energy, so the total is 1.06 times it.
inline constexpr double thermogenesisShare = 0.06;
inline constexpr double totalFactor = 1.06;

// Writes the whole report and gives its figures for the pictures. A conversion or floating-point
// error ends it with the exception; the lines appended up to then stay in the sink.
ReportFigures writeReport(const ReportInput& input, ReportSink& sink);
