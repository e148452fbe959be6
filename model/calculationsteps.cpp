#include "calculationsteps.h"

#include "grundumsatz.h"

#include "platform/numformat.h"
#include "platform/numparse.h"

#include <cmath>

namespace {

using platform::formatFixed;
using platform::formatGeneral;

// Intermediate values carry four decimals: enough for the shown figure to come out the same.
constexpr int intermediateDecimals = 4;
constexpr double centimetresPerMetre = 100;
constexpr double kJPerMegajoule = 1000;
constexpr double percent = 100;
// Up to this many rows the activity energy is written as their sum.
constexpr std::size_t rowsWrittenOut = 20;

constexpr const char* minus = " \u2212 ";
constexpr const char* times = " \u00d7 ";
constexpr const char* dividedBy = " \u00f7 ";

std::string exact(double value) {
    return formatGeneral(value);
}
std::string intermediate(double value) {
    return shownFixed(value, intermediateDecimals);
}
std::string parenthesized(const std::string& expression) {
    return "(" + expression + ")";
}

std::string grundumsatzExpression(const ReportInput& input, bool mann) {
    const GrundumsatzCoefficients& c = grundumsatzCoefficients(mann);
    const std::string w = exact(input.gewicht);
    return exact(c.factor) + times + w + "^" + exact(grundumsatzWeightPower) + times + "(1 + (" +
           exact(grundumsatzReferenceAge) + minus + exact(input.alter) + ")" + times +
           exact(grundumsatzAgeFactor) + " + (" + exact(input.groesse) + dividedBy + w + "^" +
           exact(grundumsatzCubeRoot) + minus + exact(c.heightOffset) + ")" + times +
           exact(c.heightFactor) + ")";
}

CalculationStep activityStep(const DayFigures& day, bool usepal) {
    const std::string sum = shownFixed(day.leistungsumsatz, 1);
    if (usepal)
        return {"Leistungsumsatz (PAL-Eintrag der Tabelle)", "", sum, "kJ"};
    if (day.rows == 0)
        return {"Leistungsumsatz (keine Tätigkeit in der Tabelle)", "", sum, "kJ"};
    if (day.rows > rowsWrittenOut)
        return {"Leistungsumsatz (Summe der Energie aller " + std::to_string(day.rows) +
                    " Zeilen der Tabelle)",
                "", sum, "kJ"};
    std::string expression;
    for (const double energy : day.rowEnergies)
        expression += (expression.empty() ? "" : " + ") + exact(energy);
    return {"Leistungsumsatz (Summe der Zeilen)", expression, sum, "kJ"};
}

// The class as the report finds it: the first whose upper bound is not below the BMI.
CalculationStep classStep(const BmiFigures& bmi) {
    const Bmirecord& record = bmi.classes[bmi.klasse];
    std::string bounds;
    if (bmi.klasse > 0)
        bounds = "über " + shownFixed(record.Untergrenze, 1);
    if (bmi.klasse + 1 < bmi.classes.size())
        bounds += (bounds.empty() ? "" : " und ") + std::string("höchstens ") +
                  shownFixed(record.Obergrenze, 1);
    return {"Einstufung (BMI " + shownFixed(bmi.bmi, 2) + " " + bounds + ")", "",
            record.Bezeichnung, ""};
}

void appendWeightAdvice(const BmiFigures& bmi, double metres, std::vector<CalculationStep>& steps) {
    const Bmirecord& normal = bmi.classes[normalBmiClass];
    const std::string squared = exact(metres) + "\u00b2";
    if (bmi.klasse < normalBmiClass)
        steps.push_back(
            {"Zunahme bis zum Normalbereich",
             squared + times +
                 parenthesized(shownFixed(normal.Untergrenze, 1) + minus + intermediate(bmi.bmi)),
             shownFixed(metres * metres * (normal.Untergrenze - bmi.bmi), 1), "kg"});
    else if (bmi.klasse > normalBmiClass)
        steps.push_back(
            {"Abnahme bis zum Normalbereich",
             parenthesized(intermediate(bmi.bmi) + minus + shownFixed(normal.Obergrenze, 1)) +
                 times + squared,
             shownFixed((bmi.bmi - normal.Obergrenze) * metres * metres, 1), "kg"});
}

std::string variableText(Variable variable, const ReferencePerson& person) {
    return exact(variableValue(variable, person));
}

std::string equationExpression(const LinearEquation& equation, const ReferencePerson& person) {
    std::string expression;
    for (int index = 0; index < equation.termCount; ++index) {
        const Term& term = equation.terms[static_cast<std::size_t>(index)];
        const std::string product =
            exact(std::fabs(term.factor)) + times + variableText(term.variable, person);
        if (index == 0)
            expression = term.factor < 0 ? "-" + product : product;
        else
            expression += (term.factor < 0 ? minus : std::string(" + ")) + product;
    }
    const double constant = equation.constant;
    return expression + (constant < 0 ? minus : std::string(" + ")) + exact(std::fabs(constant));
}

// The expressions of the value in kJ and in kcal from the equation's own unit.
struct UnitExpressions {
    std::string kJ;
    std::string kcal;
};
UnitExpressions unitExpressions(ReferenceEquation equation, const std::string& value) {
    const std::string inParentheses = parenthesized(value);
    switch (equation) {
    case ReferenceEquation::Dge2015:
        return {inParentheses + times + exact(kJPerMegajoule),
                inParentheses + times + exact(dgeKcalPerMegajoule)};
    case ReferenceEquation::Henry2005:
        return {inParentheses + times + exact(kJPerMegajoule),
                inParentheses + times + exact(kJPerMegajoule) + dividedBy +
                    exact(kJPerThermochemicalKcal)};
    default:
        return {inParentheses + times + exact(kJPerThermochemicalKcal), value};
    }
}

} // namespace

std::string CalculationStep::text() const {
    std::string line = label + ": ";
    if (!expression.empty())
        line += expression + " = ";
    line += result;
    if (!unit.empty())
        line += " " + unit;
    return line;
}

// The sum as the report added it; the rows are read again only where they are written out, so a
// long table costs the comparison nothing.
DayFigures dayFigures(const ReportInput& input, const ReportFigures& figures) {
    DayFigures day;
    day.grundumsatz = figures.energy.parts.front().kJ;
    day.leistungsumsatz = figures.energy.leistungsumsatz;
    day.hasPal = !input.usepal || !input.rows.empty();
    if (input.usepal)
        return day;
    day.rows = input.rows.size();
    if (day.rows <= rowsWrittenOut)
        for (const TableRow& row : input.rows)
            day.rowEnergies.push_back(platform::tryStrToFloat(row.energy).value_or(0));
    return day;
}

double statedPal(const DayFigures& day) {
    const double pal = day.leistungsumsatz / day.grundumsatz + 1;
    return platform::tryStrToFloat(shownFixed(pal, 1)).value_or(pal);
}

ReferenceResult referenceResult(ReferenceEquation equation, const ReferencePerson& person) {
    ReferenceResult result{equation, referenceEquationFor(equation, person), std::nullopt};
    const double value = evaluate(result.formula, person);
    const ReferenceEnergy energy = referenceEnergy(equation, value);
    if (value > 0 && std::isfinite(energy.kJ) && std::isfinite(energy.kcal))
        result.energy = energy;
    return result;
}

std::string shownFixed(double value, int decimals) {
    return std::isfinite(value) ? formatFixed(value, decimals) : notComputable;
}

std::string wholeNumber(double value) {
    return shownFixed(value, 0);
}

std::string signedNumber(double value, int decimals) {
    const std::string text = shownFixed(value, decimals);
    return value > 0 && text.find_first_not_of("0,.") != std::string::npos ? "+" + text : text;
}

double shownDifference(double referenceKcal, double programKcal) {
    return std::round(referenceKcal) - std::round(programKcal);
}

std::optional<double> shownPercent(double referenceKcal, double programKcal) {
    const double base = std::round(programKcal);
    if (!(base > 0))
        return std::nullopt;
    return shownDifference(referenceKcal, programKcal) / base * percent;
}

std::vector<CalculationStep> reportSteps(const ReportInput& input, const DayFigures& day,
                                         const ReportFigures& figures) {
    const bool mann = input.geschlecht == Geschlecht::Mann;
    const double basal = day.grundumsatz;
    const double total = basal + day.leistungsumsatz;
    std::vector<CalculationStep> steps{
        {"Grundumsatz (Brennwerk)", grundumsatzExpression(input, mann), wholeNumber(basal), "kJ"},
        {"Grundumsatz in kcal", intermediate(basal) + dividedBy + exact(kJPerKcal),
         wholeNumber(basal / kJPerKcal), "kcal"},
        activityStep(day, input.usepal)};
    if (day.hasPal)
        steps.push_back(
            {"PAL-Wert (Leistungsumsatz \u00f7 Grundumsatz + 1)",
             intermediate(day.leistungsumsatz) + dividedBy + intermediate(basal) + " + 1",
             shownFixed(day.leistungsumsatz / basal + 1, 1), ""});
    const std::string totalText = intermediate(total);
    steps.push_back({"Grundumsatz+Leistungsumsatz",
                     intermediate(basal) + " + " + intermediate(day.leistungsumsatz),
                     shownFixed(total, 1), "kJ"});
    steps.push_back({"Postprandiale Thermogenese (6 % davon)",
                     totalText + times + exact(thermogenesisShare),
                     shownFixed(total * thermogenesisShare, 1), "kJ"});
    steps.push_back({"Gesamtumsatz", totalText + times + exact(totalFactor),
                     shownFixed(total * totalFactor, 1), "kJ"});
    steps.push_back({"Gesamtumsatz in kcal",
                     totalText + dividedBy + exact(kJPerKcal) + times + exact(totalFactor),
                     shownFixed(total / kJPerKcal * totalFactor, 1), "kcal"});
    const double metres = input.groesse / centimetresPerMetre;
    steps.push_back({"BMI (Gewicht \u00f7 Größe in m zum Quadrat)",
                     exact(input.gewicht) + dividedBy + exact(metres) + "\u00b2",
                     shownFixed(input.gewicht / (metres * metres), 1), ""});
    if (figures.bmi) {
        steps.push_back(classStep(*figures.bmi));
        appendWeightAdvice(*figures.bmi, metres, steps);
    }
    return steps;
}

std::vector<CalculationStep> referenceSteps(const ReferenceResult& reference,
                                            const ReferencePerson& person, double programKcal) {
    const std::string name = referenceName(reference.equation);
    const std::string value = equationExpression(reference.formula, person);
    if (!reference.energy)
        return {{name, value, notComputable, ""}};
    const UnitExpressions units = unitExpressions(reference.equation, value);
    const double kcal = reference.energy->kcal;
    const double difference = shownDifference(kcal, programKcal);
    std::vector<CalculationStep> steps{
        {name + ", kJ", units.kJ, wholeNumber(reference.energy->kJ), "kJ"},
        {name + ", kcal", units.kcal, wholeNumber(kcal), "kcal"},
        {name + ", Differenz zu Brennwerk", wholeNumber(kcal) + minus + wholeNumber(programKcal),
         signedNumber(difference, 0), "kcal"}};
    if (const std::optional<double> share = shownPercent(kcal, programKcal))
        steps.push_back({name + ", Differenz in Prozent",
                         parenthesized(wholeNumber(difference)) + dividedBy +
                             wholeNumber(programKcal) + times + exact(percent),
                         signedNumber(*share, 1), "%"});
    return steps;
}

CalculationStep dgeEstimateStep(double dgeKcal, double pal) {
    return {"Gesamtumsatz nach DGE (Ruheumsatz \u00d7 PAL)",
            wholeNumber(dgeKcal) + times + shownFixed(pal, 1),
            wholeNumber(std::round(dgeKcal) * pal), "kcal"};
}
