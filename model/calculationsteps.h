// "Rechenweg": each figure of the report and of the comparison as its formula with the person's
// numbers filled in and its result in the report's number format, so that a reader can redo it
// with a pocket calculator.
#pragma once

#include "references.h"
#include "report.h"

#include <optional>
#include <string>
#include <vector>

// "label: expression = result unit"; a step without expression states a fact ("label: result").
struct CalculationStep {
    std::string label;
    std::string expression;
    std::string result;
    std::string unit;

    std::string text() const;
};

// The figures the report computed, as the comparison and its steps take them.
struct DayFigures {
    double grundumsatz = 0; // kJ
    double leistungsumsatz = 0;
    bool hasPal = false;             // the report states a PAL (not in PAL mode without a row)
    std::size_t rows = 0;            // in activity mode
    std::vector<double> rowEnergies; // in the table's order, for a table short enough to write out
};
DayFigures dayFigures(const ReportInput& input, const ReportFigures& figures);
// The PAL as the report states it: rounded to one decimal.
double statedPal(const DayFigures& day);

// A reference's value for the person: none when it is 0, negative or not finite.
struct ReferenceResult {
    ReferenceEquation equation = ReferenceEquation::Dge2015;
    LinearEquation formula;
    std::optional<ReferenceEnergy> energy;
};
ReferenceResult referenceResult(ReferenceEquation equation, const ReferencePerson& person);

inline constexpr const char* notComputable = "nicht berechenbar";

// A figure in the report's number format with the decimals given; "nicht berechenbar" for a
// value that is not finite (a huge weight), so that the section never fails.
std::string shownFixed(double value, int decimals);
// Whole kJ or kcal as the report writes its Grundumsatz, and the signed differences to the
// program's kcal (both rounded as shown, so the difference of the shown figures).
std::string wholeNumber(double value);
std::string signedNumber(double value, int decimals);
double shownDifference(double referenceKcal, double programKcal);
std::optional<double> shownPercent(double referenceKcal, double programKcal);

std::vector<CalculationStep> reportSteps(const ReportInput& input, const DayFigures& day,
                                         const ReportFigures& figures);
std::vector<CalculationStep> referenceSteps(const ReferenceResult& reference,
                                            const ReferencePerson& person, double programKcal);
CalculationStep dgeEstimateStep(double dgeKcal, double pal);
