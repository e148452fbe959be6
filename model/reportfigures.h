// The report's figures as its pictures show them: the day's energy in its parts and the BMI
// among the classes of the chosen sex's table, the same values the report's lines are written
// from.
#pragma once

#include "tables.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class EnergyPartKind { Grundumsatz, Leistungsumsatz, Thermogenese };

struct EnergyPart {
    EnergyPartKind kind = EnergyPartKind::Grundumsatz;
    // "Grundumsatz", an activity's name, "Übrige Tätigkeiten", the PAL level's name,
    // "Postprandiale Thermogenese".
    std::string name;
    double kJ = 0;
    double kcal = 0;
    double percent = 0; // of the Gesamtumsatz; 0 when that is 0

    friend bool operator==(const EnergyPart&, const EnergyPart&) = default;
};

inline constexpr std::size_t namedActivityParts = 5;
inline constexpr const char* otherActivitiesName = "Übrige Tätigkeiten";

struct EnergyFigures {
    // The Grundumsatz, the activity energy (the largest rows first, at most five of them named,
    // the rest together; rows without energy left out) or the PAL level, the thermogenesis.
    std::vector<EnergyPart> parts;
    double leistungsumsatz = 0; // kJ, the activities' or the PAL level's sum as the report adds it
    double gesamtumsatz = 0;    // kJ
    double gesamtumsatzKcal = 0;
};

struct BmiFigures {
    double bmi = 0;
    std::array<Bmirecord, 8> classes{}; // the chosen sex's table
    std::size_t klasse = 0;             // the person's class in it, as the report names it
};

struct ReportFigures {
    EnergyFigures energy;
    std::optional<BmiFigures> bmi; // none when no sex is chosen
};
