#include "comparison.h"

#include "calculationsteps.h"

#include "platform/numformat.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* dash = "\u2013";
constexpr const char* outsideRange = "außerhalb des Gültigkeitsbereichs";
constexpr double centimetresPerMetre = 100;
constexpr double overweightBmi = 25;

constexpr const char* unitsNote =
    "Umrechnung: Brennwerk rechnet mit 4,1868 kJ je kcal, die DGE mit 239 kcal je MJ, "
    "Mifflin–St Jeor, Henry und Harris–Benedict mit 4,184 kJ je kcal.";
constexpr const char* under19Note =
    "Unter 19 Jahren gelten die Formeln für Erwachsene nicht; gezeigt wird nur der Richtwert der "
    "DGE für die Altersgruppe.";
constexpr const char* noSexNote =
    "Ohne gewähltes Geschlecht stehen hier keine Referenzformeln und kein Richtwert: jede von "
    "ihnen unterscheidet Mann und Frau.";
constexpr const char* noPalNote =
    "Ohne PAL-Wert (keine Zeile in der Tabelle) gibt es keine Schätzung nach der DGE und keine "
    "markierte Richtwert-Spalte.";
constexpr const char* thermogenesisNote =
    "Brennwerk rechnet 6 % postprandiale Thermogenese auf Grundumsatz und Leistungsumsatz auf, "
    "während der PAL-Wert der DGE den thermischen Effekt der Nahrung schon enthält: Ein Teil des "
    "Unterschieds liegt an dieser Definition, nicht an der Person.";
constexpr const char* richtwertNote =
    "Der Richtwert gilt für eine Referenzperson mit einem BMI von 22; markiert ist die Spalte, "
    "die dem PAL-Wert des Tages am nächsten liegt.";
constexpr const char* dgeCaveat =
    "Bei Abweichungen vom Normbereich, insbesondere bei Übergewicht und bei geringer körperlicher "
    "Aktivität, sind individuelle Anpassungen der Richtwerte notwendig (DGE).";

constexpr std::array<const char*, 5> sources{
    "Müller MJ, Bosy-Westphal A, Klaus S et al. (2004): World Health Organization equations have "
    "shortcomings for predicting resting energy expenditure in persons from a modern, affluent "
    "population. Am J Clin Nutr 80, 1379–1390.",
    "Deutsche Gesellschaft für Ernährung, Österreichische Gesellschaft für Ernährung, "
    "Schweizerische Gesellschaft für Ernährung (2015): Referenzwerte für die Nährstoffzufuhr, "
    "Energie. Bonn.",
    "Mifflin MD, St Jeor ST, Hill LA et al. (1990): A new predictive equation for resting energy "
    "expenditure in healthy individuals. Am J Clin Nutr 51, 241–247.",
    "Henry CJK (2005): Basal metabolic rate studies in humans: measurement and development of "
    "new equations. Public Health Nutr 8, 1133–1152.",
    "Roza AM, Shizgal HM (1984): The Harris Benedict equation reevaluated: resting energy "
    "requirements and the body cell mass. Am J Clin Nutr 40, 168–182.",
};

class SectionWriter {
public:
    void heading(const std::string& text) { add(SectionBlockKind::Heading, text); }
    void subheading(const std::string& text) { add(SectionBlockKind::Subheading, text); }
    void paragraph(const std::string& text) { add(SectionBlockKind::Paragraph, text); }
    void listItem(const std::string& text) { add(SectionBlockKind::ListItem, text); }
    void table(SectionTable table) {
        section_.blocks.push_back({SectionBlockKind::Table, {}, std::move(table)});
    }
    void steps(const std::vector<CalculationStep>& steps) {
        for (const CalculationStep& step : steps)
            paragraph(step.text());
    }
    ComparisonSection take() { return std::move(section_); }

private:
    void add(SectionBlockKind kind, const std::string& text) {
        section_.blocks.push_back({kind, text, {}});
    }
    ComparisonSection section_;
};

bool outsideStudy(ReferenceEquation equation, double alter) {
    const std::optional<AgeRange> range = studyAgeRange(equation);
    return range && (alter < range->from || alter > range->to);
}

std::vector<std::string> referenceRow(const ReferenceResult& reference, double programKcal,
                                      double alter) {
    const std::string mark = outsideStudy(reference.equation, alter) ? outsideRange : "";
    const std::string name = referenceName(reference.equation);
    if (!reference.energy)
        return {name, notComputable, notComputable, dash, dash, mark};
    const double kcal = reference.energy->kcal;
    const std::optional<double> share = shownPercent(kcal, programKcal);
    return {name,
            wholeNumber(reference.energy->kJ),
            wholeNumber(kcal),
            signedNumber(shownDifference(kcal, programKcal), 0),
            share ? signedNumber(*share, 1) : dash,
            mark};
}

// The column of the PAL level nearest to the day's PAL, compared in tenths; of two equally near
// ones the lower.
int nearestPalColumn(const std::array<int, 3>& values, double pal) {
    const long tenths = std::lround(pal * 10);
    int nearest = -1;
    long nearestDistance = 0;
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (values[index] == 0)
            continue;
        const long distance = std::labs(tenths - std::lround(richtwertPalLevels[index] * 10));
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(index);
            nearestDistance = distance;
        }
    }
    return nearest;
}

SectionTable richtwertTable(const RichtwertGroup& group, bool mann, std::optional<double> pal) {
    SectionTable table;
    table.rows.push_back({"DGE-Richtwert 2015 (kcal/Tag)", "PAL 1,4", "PAL 1,6", "PAL 1,8"});
    const std::array<int, 3>& values = mann ? group.men : group.women;
    std::vector<std::string> row{std::string(group.name) + (mann ? ", Mann" : ", Frau")};
    for (const int value : values)
        row.push_back(value == 0 ? std::string(dash) : std::to_string(value));
    if (pal) {
        const int column = nearestPalColumn(values, *pal);
        if (column >= 0) {
            table.markedRow = 1;
            table.markedColumn = column + 1;
            row[static_cast<std::size_t>(column) + 1] += " (am nächsten)";
        }
    }
    table.rows.push_back(std::move(row));
    return table;
}

struct Person {
    ReferencePerson reference;
    bool sexChosen = false;
    bool adult = false;
    double bmi = 0;
};

Person personOf(const ReportInput& input) {
    Person person;
    person.reference = {input.gewicht, input.groesse, input.alter,
                        input.geschlecht == Geschlecht::Mann};
    person.sexChosen = input.geschlecht != Geschlecht::Keines;
    person.adult = input.alter >= adultAge;
    const double metres = input.groesse / centimetresPerMetre;
    person.bmi = input.gewicht / (metres * metres);
    return person;
}

std::vector<ReferenceResult> referencesFor(const Person& person) {
    std::vector<ReferenceResult> results;
    if (person.sexChosen && person.adult)
        for (const ReferenceEquation equation : referenceEquations)
            results.push_back(referenceResult(equation, person.reference));
    return results;
}

void writeRestingTable(const std::vector<ReferenceResult>& references, double programKJ,
                       double programKcal, const Person& person, SectionWriter& writer) {
    writer.subheading("Grundumsatz (Ruheumsatz) je Tag");
    SectionTable table;
    table.rows.push_back({"Quelle", "kJ/Tag", "kcal/Tag", "Diff. kcal", "Diff. %", "Gültigkeit"});
    table.rows.push_back({"Brennwerk (diese Berechnung)", wholeNumber(programKJ),
                          wholeNumber(programKcal), dash, dash, ""});
    for (const ReferenceResult& reference : references)
        table.rows.push_back(referenceRow(reference, programKcal, person.reference.alter));
    writer.table(std::move(table));
    writer.paragraph(unitsNote);
    if (!person.adult)
        writer.paragraph(under19Note);
    if (!person.sexChosen)
        writer.paragraph(noSexNote);
}

const ReferenceResult* dgeResult(const std::vector<ReferenceResult>& references) {
    for (const ReferenceResult& reference : references)
        if (reference.equation == ReferenceEquation::Dge2015 && reference.energy)
            return &reference;
    return nullptr;
}

void writeTotal(const std::vector<ReferenceResult>& references, const DayFigures& day,
                const ReportFigures& figures, const Person& person, SectionWriter& writer) {
    writer.subheading("Gesamtumsatz");
    std::optional<double> pal;
    if (day.hasPal) {
        pal = statedPal(day);
        writer.paragraph("Entspricht einem durchschnittlichen PAL-Wert von " + shownFixed(*pal, 1));
    } else {
        writer.paragraph(noPalNote);
    }
    std::string total = "Brennwerk: " + shownFixed(figures.energy.gesamtumsatz, 1) + " kJ (" +
                        shownFixed(figures.energy.gesamtumsatzKcal, 1) + " kcal)";
    const ReferenceResult* dge = dgeResult(references);
    if (dge && pal)
        total += "; DGE (Ruheumsatz nach Müller \u00d7 PAL " + shownFixed(*pal, 1) +
                 "): " + dgeEstimateStep(dge->energy->kcal, *pal).result + " kcal";
    writer.paragraph(total + ".");
    writer.paragraph(thermogenesisNote);
    const RichtwertGroup* group = richtwertGroupFor(person.reference.alter);
    if (!person.sexChosen || !group)
        return;
    writer.table(richtwertTable(*group, person.reference.mann, pal));
    writer.paragraph(richtwertNote);
    if (person.bmi >= overweightBmi)
        writer.paragraph("Bei einem BMI von 25 und mehr (hier " + shownFixed(person.bmi, 1) +
                         "): " + dgeCaveat);
}

void writeCalculation(const ReportInput& input, const std::vector<ReferenceResult>& references,
                      const DayFigures& day, const ReportFigures& figures, double programKcal,
                      SectionWriter& writer) {
    writer.heading(calculationHeading);
    writer.steps(reportSteps(input, day, figures));
    const ReferencePerson person = personOf(input).reference;
    for (const ReferenceResult& reference : references)
        writer.steps(referenceSteps(reference, person, programKcal));
    const ReferenceResult* dge = dgeResult(references);
    if (dge && day.hasPal)
        writer.steps({dgeEstimateStep(dge->energy->kcal, statedPal(day))});
}

} // namespace

ComparisonSection comparisonSection(const ReportInput& input, const ReportFigures& figures) {
    const Person person = personOf(input);
    const DayFigures day = dayFigures(input, figures);
    const double programKcal = day.grundumsatz / kJPerKcal;
    const std::vector<ReferenceResult> references = referencesFor(person);
    SectionWriter writer;
    writer.heading(comparisonHeading);
    writeRestingTable(references, day.grundumsatz, programKcal, person, writer);
    writeTotal(references, day, figures, person, writer);
    writer.subheading("Quellen");
    for (const char* source : sources)
        writer.listItem(source);
    writeCalculation(input, references, day, figures, programKcal, writer);
    return writer.take();
}
