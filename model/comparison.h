// "Vergleich mit Referenzwerten": the report's basal rate beside the published references, the
// day's total beside the DGE's estimate and guiding value, the sources and the calculation of
// every figure ("Rechenweg"), as a short document of plain blocks that every reader of the result
// window (screen, RTF, paper, clipboard) renders in its own way.
#pragma once

#include "report.h"

#include <string>
#include <vector>

enum class SectionBlockKind { Heading, Subheading, Paragraph, Table, ListItem };

// A table's first row is its header row; a marked cell stands out (the nearest PAL column).
struct SectionTable {
    std::vector<std::vector<std::string>> rows;
    int markedRow = -1;
    int markedColumn = -1;
};

struct SectionBlock {
    SectionBlockKind kind = SectionBlockKind::Paragraph;
    std::string text;
    SectionTable table;
};

struct ComparisonSection {
    std::vector<SectionBlock> blocks;
};

inline constexpr const char* comparisonHeading = "Vergleich mit Referenzwerten";
inline constexpr const char* calculationHeading = "Rechenweg";

// The section for a report that was written in full from this input, with its figures. Plain
// arithmetic throughout: a value that cannot be computed reads "nicht berechenbar", nothing
// raises.
ComparisonSection comparisonSection(const ReportInput& input, const ReportFigures& figures);
