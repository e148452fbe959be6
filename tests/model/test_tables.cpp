// The fixed PAL levels and BMI classes, row by row and character by character: names with their
// umlauts and "ß", factors and bounds, written out here as users have always seen them.
#include "model/tables.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Holds a second, independent copy of the PAL and BMI tables and compares the program's tables
// with it. Rows are matched by position, so their order counts as much as their content. One
// expected BMI row carries the bounds for both sexes, and a shared check picks the pair it needs.
struct PalRow {
    const char* name;
    double factor;
};

const PalRow palLevels[] = {
    {"Nur sitzend und liegend", 1.2}, {"Fast ausschließlich sitzend", 1.4},
    {"Vorwiegend sitzend", 1.6},      {"Vorwiegend Stehend/Gehend", 1.8},
    {"Leichte Arbeit", 2.0},          {"Mittelschwere Arbeit", 2.2},
    {"Anstrengende Arbeit", 2.4},
};

TEST(ReferenceTables, PalLevels) {
    // A size mismatch ends the test here, so the loop cannot read past the end of palLevels.
    ASSERT_EQ(Paltabelle.size(), std::size(palLevels));
    for (std::size_t row = 0; row < Paltabelle.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        // As std::string the names are compared by characters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(Paltabelle[row].Taetigkeit), palLevels[row].name);
        EXPECT_EQ(Paltabelle[row].Palwert, palLevels[row].factor);
    }
}

struct BmiRow {
    const char* name;
    double menFrom, menTo;
    double womenFrom, womenTo;
};

// Each upper bound is repeated as the next row's lower bound, so the classes leave no gap. From
// 30.0 on, men and women share their bounds.
const BmiRow bmiClasses[] = {
    {"Starkes Untergewicht", 0, 17.5, 0, 16.5},
    {"Mäßiges Untergewicht", 17.5, 18.5, 16.5, 17.5},
    {"Leichtes Untergewicht", 18.5, 20.0, 17.5, 19.0},
    {"Normalgewicht", 20.0, 25.0, 19.0, 24.0},
    {"Übergewicht", 25.0, 30.0, 24.0, 30.0},
    {"Fettleibigkeit Grad I", 30.0, 35.0, 30.0, 35.0},
    {"Fettleibigkeit Grad II", 35.0, 40.0, 35.0, 40.0},
    {"Fettleibigkeit Grad III", 40.0, 999.0, 40.0, 999.0},
};

// The member pointers select the columns: for "Normalgewicht", womenFrom expects 19.0 and menFrom
// 20.0.
void expectBmiTable(const std::array<Bmirecord, 8>& table, double BmiRow::*from,
                    double BmiRow::*to) {
    ASSERT_EQ(table.size(), std::size(bmiClasses));
    for (std::size_t row = 0; row < table.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const BmiRow& expected = bmiClasses[row];
        EXPECT_EQ(std::string(table[row].Bezeichnung), expected.name);
        EXPECT_EQ(table[row].Untergrenze, expected.*from);
        EXPECT_EQ(table[row].Obergrenze, expected.*to);
    }
}

TEST(ReferenceTables, BmiClassesForMen) {
    expectBmiTable(BmitabelleMann, &BmiRow::menFrom, &BmiRow::menTo);
}

TEST(ReferenceTables, BmiClassesForWomen) {
    expectBmiTable(BmitabelleFrau, &BmiRow::womenFrom, &BmiRow::womenTo);
}

TEST(ReferenceTables, TheWeightAdviceAimsAtNormalgewicht) {
    // One index serves both tables, so this class must stay in the same row in each.
    EXPECT_EQ(std::string(BmitabelleMann[normalBmiClass].Bezeichnung), "Normalgewicht");
    EXPECT_EQ(std::string(BmitabelleFrau[normalBmiClass].Bezeichnung), "Normalgewicht");
}

} // namespace
