#include "references.h"

namespace {

using V = Variable;

// DGE 2015, the equation of Müller MJ et al., Am J Clin Nutr 80 (2004) 1379, as the DGE's
// reference values for energy of 2015 use it: REE [MJ/d] = 0.047 W + 1.009 S - 0.01452 A + 3.21
// (S = 1 man, 0 woman), in kcal with 239 kcal per MJ. Checked against two published copies: the
// DGE's press text of 2015 and diabetes-news.de (woman 40 y, 60 kg: 1302 kcal; man 40 y, 71 kg:
// 1667 kcal).
constexpr LinearEquation dge{{{{0.047, V::Gewicht}, {1.009, V::Geschlecht}, {-0.01452, V::Alter}}},
                             3,
                             3.21,
                             EnergyUnit::Megajoule};

// Mifflin MD, St Jeor ST et al., Am J Clin Nutr 51 (1990) 241: 10 W + 6.25 H - 5 A + 5 (men),
// - 161 (women), kcal/d; checked against Medscape's calculator page and nutriadmin.com.
constexpr LinearEquation mifflinMen{
    {{{10, V::Gewicht}, {6.25, V::GroesseCm}, {-5, V::Alter}}}, 3, 5, EnergyUnit::Kcal};
constexpr LinearEquation mifflinWomen{
    {{{10, V::Gewicht}, {6.25, V::GroesseCm}, {-5, V::Alter}}}, 3, -161, EnergyUnit::Kcal};

// Henry CJK, Public Health Nutr 8 (2005) 1133, the equations of weight (kg) and height (m), MJ/d,
// in its age bands 18-30, 30-60 and 60 years and over. The men's band of 18-30 is confirmed by a
// second copy (its kcal form 14.4 W + 313 H + 113 on calculator.city is 239 times these); the
// other bands could not be found in a second copy and stand as the article gives them.
constexpr LinearEquation henryMen18{
    {{{0.0600, V::Gewicht}, {1.31, V::GroesseM}}}, 2, 0.473, EnergyUnit::Megajoule};
constexpr LinearEquation henryMen30{
    {{{0.0476, V::Gewicht}, {2.26, V::GroesseM}}}, 2, -0.574, EnergyUnit::Megajoule};
constexpr LinearEquation henryMen60{
    {{{0.0478, V::Gewicht}, {2.26, V::GroesseM}}}, 2, -1.07, EnergyUnit::Megajoule};
constexpr LinearEquation henryWomen18{
    {{{0.0433, V::Gewicht}, {2.57, V::GroesseM}}}, 2, -1.180, EnergyUnit::Megajoule};
constexpr LinearEquation henryWomen30{
    {{{0.0342, V::Gewicht}, {2.10, V::GroesseM}}}, 2, -0.0486, EnergyUnit::Megajoule};
constexpr LinearEquation henryWomen60{
    {{{0.0356, V::Gewicht}, {1.76, V::GroesseM}}}, 2, 0.0448, EnergyUnit::Megajoule};
constexpr double henrySecondBand = 30;
constexpr double henryThirdBand = 60;

// Harris-Benedict revised by Roza AM, Shizgal HM, Am J Clin Nutr 40 (1984) 168, kcal/d; checked
// against the Maastricht UMC+ dietitians' page and Wikipedia's table.
constexpr LinearEquation harrisBenedictMen{
    {{{13.397, V::Gewicht}, {4.799, V::GroesseCm}, {-5.677, V::Alter}}},
    3,
    88.362,
    EnergyUnit::Kcal};
constexpr LinearEquation harrisBenedictWomen{
    {{{9.247, V::Gewicht}, {3.098, V::GroesseCm}, {-4.330, V::Alter}}},
    3,
    447.593,
    EnergyUnit::Kcal};

// Mifflin's subjects were 19 to 78 years old.
constexpr AgeRange mifflinAges{19, 78};

constexpr double centimetresPerMetre = 100;
constexpr double kJPerMegajoule = 1000;

// The DGE's table "Richtwerte für die Energiezufuhr" (2015), kcal/d, m and w at PAL 1.4, 1.6, 1.8,
// from dge.de/wissenschaft/referenzwerte/energie/; its PAL 1.4 column checked against
// gesuendernet.de, the adults' 1.4 values against the DGE's press text (2300 and 1800 kcal at
// 25 to 50 years).
constexpr std::array<RichtwertGroup, 10> richtwerte{{
    {"1 bis unter 4 Jahre", 1, {1200, 1300, 0}, {1100, 1200, 0}},
    {"4 bis unter 7 Jahre", 4, {1400, 1600, 1800}, {1300, 1500, 1700}},
    {"7 bis unter 10 Jahre", 7, {1700, 1900, 2100}, {1500, 1800, 2000}},
    {"10 bis unter 13 Jahre", 10, {1900, 2200, 2400}, {1700, 2000, 2200}},
    {"13 bis unter 15 Jahre", 13, {2300, 2600, 2900}, {1900, 2200, 2500}},
    {"15 bis unter 19 Jahre", 15, {2600, 3000, 3400}, {2000, 2300, 2600}},
    {"19 bis unter 25 Jahre", 19, {2400, 2800, 3100}, {1900, 2200, 2500}},
    {"25 bis unter 51 Jahre", 25, {2300, 2700, 3000}, {1800, 2100, 2400}},
    {"51 bis unter 65 Jahre", 51, {2200, 2500, 2800}, {1700, 2000, 2200}},
    {"65 Jahre und älter", 65, {2100, 2500, 2800}, {1700, 1900, 2100}},
}};

const LinearEquation& henryFor(const ReferencePerson& person) {
    if (person.alter >= henryThirdBand)
        return person.mann ? henryMen60 : henryWomen60;
    if (person.alter >= henrySecondBand)
        return person.mann ? henryMen30 : henryWomen30;
    return person.mann ? henryMen18 : henryWomen18;
}

} // namespace

LinearEquation referenceEquationFor(ReferenceEquation equation, const ReferencePerson& person) {
    switch (equation) {
    case ReferenceEquation::Dge2015:
        return dge;
    case ReferenceEquation::Mifflin1990:
        return person.mann ? mifflinMen : mifflinWomen;
    case ReferenceEquation::Henry2005:
        return henryFor(person);
    case ReferenceEquation::HarrisBenedictRevised:
        break;
    }
    return person.mann ? harrisBenedictMen : harrisBenedictWomen;
}

double variableValue(Variable variable, const ReferencePerson& person) {
    switch (variable) {
    case Variable::Gewicht:
        return person.gewicht;
    case Variable::GroesseCm:
        return person.groesse;
    case Variable::GroesseM:
        return person.groesse / centimetresPerMetre;
    case Variable::Alter:
        return person.alter;
    case Variable::Geschlecht:
        break;
    }
    return person.mann ? 1 : 0;
}

double evaluate(const LinearEquation& equation, const ReferencePerson& person) {
    double value = 0;
    for (int index = 0; index < equation.termCount; ++index) {
        const Term& term = equation.terms[static_cast<std::size_t>(index)];
        value += term.factor * variableValue(term.variable, person);
    }
    return value + equation.constant;
}

ReferenceEnergy referenceEnergy(ReferenceEquation equation, double valueInItsUnit) {
    if (equation == ReferenceEquation::Dge2015)
        return {valueInItsUnit * kJPerMegajoule, valueInItsUnit * dgeKcalPerMegajoule};
    if (equation == ReferenceEquation::Henry2005)
        return {valueInItsUnit * kJPerMegajoule,
                valueInItsUnit * kJPerMegajoule / kJPerThermochemicalKcal};
    return {valueInItsUnit * kJPerThermochemicalKcal, valueInItsUnit};
}

std::string referenceName(ReferenceEquation equation) {
    switch (equation) {
    case ReferenceEquation::Dge2015:
        return "DGE 2015 (Müller et al. 2004)";
    case ReferenceEquation::Mifflin1990:
        return "Mifflin–St Jeor 1990";
    case ReferenceEquation::Henry2005:
        return "Henry (Oxford) 2005";
    case ReferenceEquation::HarrisBenedictRevised:
        break;
    }
    return "Harris–Benedict, rev. Roza und Shizgal 1984";
}

std::optional<AgeRange> studyAgeRange(ReferenceEquation equation) {
    if (equation == ReferenceEquation::Mifflin1990)
        return mifflinAges;
    return std::nullopt;
}

const RichtwertGroup* richtwertGroupFor(double alter) {
    const RichtwertGroup* found = nullptr;
    for (const RichtwertGroup& group : richtwerte) {
        if (alter >= group.fromAge)
            found = &group;
    }
    return found;
}
