// The fixed reference tables of the energy model: activities with their energy turnover for women
// and men, the physical activity levels (PAL) and the BMI classes for men and women.
#pragma once

#include <array>
#include <string>

struct Taetigkeitsrec {
    std::string Taetigkeit;
    double Energiew = 0; // kJ per kg body weight and hour, women
    double Energiem = 0; // the same for men

    friend bool operator==(const Taetigkeitsrec&, const Taetigkeitsrec&) = default;
};

struct Palrecord {
    const char* Taetigkeit;
    double Palwert;
};

struct Bmirecord {
    const char* Bezeichnung;
    double Untergrenze;
    double Obergrenze;
};

struct BuiltinActivity {
    const char* Taetigkeit;
    double Energiew;
    double Energiem;
};

extern const std::array<BuiltinActivity, 45> Taetigkeitstabelle;
extern const std::array<Palrecord, 7> Paltabelle;
extern const std::array<Bmirecord, 8> BmitabelleMann;
extern const std::array<Bmirecord, 8> BmitabelleFrau;

// Row index of "Normalgewicht" in both BMI tables; the weight advice aims at its bounds.
inline constexpr int normalBmiClass = 3;
