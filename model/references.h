// The published references a dietitian compares a basal rate with: four equations for the resting
// energy of adults and the DGE's guiding values (Richtwerte) for the energy intake of 2015. Each
// gives its value as its source does (kcal or MJ per day); the comparison converts them.
#pragma once

#include <array>
#include <optional>
#include <string>

// Weight in kg, height in cm, age in years; `mann` selects the men's equation.
struct ReferencePerson {
    double gewicht = 0;
    double groesse = 0;
    double alter = 0;
    bool mann = false;
};

enum class ReferenceEquation { Dge2015, Mifflin1990, Henry2005, HarrisBenedictRevised };
inline constexpr std::array<ReferenceEquation, 4> referenceEquations{
    ReferenceEquation::Dge2015, ReferenceEquation::Mifflin1990, ReferenceEquation::Henry2005,
    ReferenceEquation::HarrisBenedictRevised};

enum class EnergyUnit { Kcal, Megajoule };

// One equation as a sum of terms: constant + Σ factor × variable. The coefficients as the source
// prints them, so the calculation can be shown with them.
enum class Variable { Gewicht, GroesseCm, GroesseM, Alter, Geschlecht };
struct Term {
    double factor = 0;
    Variable variable = Variable::Gewicht;
};
struct LinearEquation {
    std::array<Term, 4> terms{};
    int termCount = 0;
    double constant = 0;
    EnergyUnit unit = EnergyUnit::Kcal;
};

// The equation that applies to the person (Henry's by age band: a band's lower bound belongs to
// it, so 30 and 60 take the older band's equation).
LinearEquation referenceEquationFor(ReferenceEquation equation, const ReferencePerson& person);
double variableValue(Variable variable, const ReferencePerson& person);
// The equation's value in its own unit (plain arithmetic; it may be 0, negative or not finite).
double evaluate(const LinearEquation& equation, const ReferencePerson& person);

// The DGE converts with 239 kcal per MJ; the other sources with 4.184 kJ per kcal.
inline constexpr double dgeKcalPerMegajoule = 239;
inline constexpr double kJPerThermochemicalKcal = 4.184;
struct ReferenceEnergy {
    double kJ = 0;
    double kcal = 0;
};
ReferenceEnergy referenceEnergy(ReferenceEquation equation, double valueInItsUnit);

// "DGE 2015 (Müller et al. 2004)", …
std::string referenceName(ReferenceEquation equation);
// The ages the equation's study covered; none where the program knows no bound.
struct AgeRange {
    double from = 0;
    double to = 0;
};
std::optional<AgeRange> studyAgeRange(ReferenceEquation equation);
// The adult equations are shown from this age, where the DGE's adult groups begin.
inline constexpr double adultAge = 19;

// The DGE's guiding values for the energy intake of 2015 (kcal per day) of an age group and sex,
// for PAL 1.4, 1.6 and 1.8; 0 where the table has no value (1 to under 4 years, PAL 1.8).
inline constexpr std::array<double, 3> richtwertPalLevels{1.4, 1.6, 1.8};
struct RichtwertGroup {
    const char* name; // "25 bis unter 51 Jahre"
    double fromAge;   // the group holds fromAge <= age < the next group's fromAge
    std::array<int, 3> men;
    std::array<int, 3> women;
};
// None below 1 year, where the table starts.
const RichtwertGroup* richtwertGroupFor(double alter);
