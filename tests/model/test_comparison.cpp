// The references against their published values and worked values at the age edges, the
// comparison section's table for the person, and the Rechenweg recomputed from its own text.
#include "model/calculationsteps.h"
#include "model/comparison.h"
#include "model/references.h"
#include "platform/numformat.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace {

using E = ReferenceEquation;

double kcalOf(E equation, const ReferencePerson& person) {
    return referenceEnergy(equation, evaluate(referenceEquationFor(equation, person), person)).kcal;
}

struct PublishedValue {
    const char* source;
    E equation;
    ReferencePerson person;
    double kcal;
    double tolerance; // the source's rounding
};

// The DGE's own examples (whole kcal), and worked values from each source's coefficients at the
// edges of its bands and ranges (70 kg, 175 cm; men and women), to the hundredth.
const PublishedValue publishedValues[] = {
    {"DGE: woman 40 y 60 kg", E::Dge2015, {60, 165, 40, false}, 1302, 0.5},
    {"DGE: man 40 y 71 kg", E::Dge2015, {71, 178, 40, true}, 1667, 0.5},
    {"DGE: woman 40 y 65 kg", E::Dge2015, {65, 165, 40, false}, 1359, 0.5},
    {"DGE man 19", E::Dge2015, {70, 175, 19, true}, 1728.72, 0.005},
    {"DGE woman 79", E::Dge2015, {70, 175, 79, false}, 1279.35, 0.005},
    {"Mifflin man 19", E::Mifflin1990, {70, 175, 19, true}, 1703.75, 0.005},
    {"Mifflin man 78", E::Mifflin1990, {70, 175, 78, true}, 1408.75, 0.005},
    {"Mifflin man 79", E::Mifflin1990, {70, 175, 79, true}, 1403.75, 0.005},
    {"Mifflin woman 19", E::Mifflin1990, {70, 175, 19, false}, 1537.75, 0.005},
    {"Mifflin woman 79", E::Mifflin1990, {70, 175, 79, false}, 1237.75, 0.005},
    {"Henry man 18.99", E::Henry2005, {70, 175, 18.99, true}, 1664.79, 0.005},
    {"Henry man 29.99", E::Henry2005, {70, 175, 29.99, true}, 1664.79, 0.005},
    {"Henry man 30", E::Henry2005, {70, 175, 30, true}, 1604.45, 0.005},
    {"Henry man 59.99", E::Henry2005, {70, 175, 59.99, true}, 1604.45, 0.005},
    {"Henry man 60", E::Henry2005, {70, 175, 60, true}, 1489.24, 0.005},
    {"Henry woman 29.99", E::Henry2005, {70, 175, 29.99, false}, 1517.33, 0.005},
    {"Henry woman 30", E::Henry2005, {70, 175, 30, false}, 1438.91, 0.005},
    {"Henry woman 59.99", E::Henry2005, {70, 175, 59.99, false}, 1438.91, 0.005},
    {"Henry woman 60", E::Henry2005, {70, 175, 60, false}, 1342.45, 0.005},
    {"Harris-Benedict man 30", E::HarrisBenedictRevised, {70, 175, 30, true}, 1695.67, 0.005},
    {"Harris-Benedict woman 60", E::HarrisBenedictRevised, {70, 175, 60, false}, 1377.23, 0.005},
};

class PublishedValueTest : public ::testing::TestWithParam<PublishedValue> {};

TEST_P(PublishedValueTest, TheReferenceGivesTheSourcesValue) {
    const PublishedValue& value = GetParam();
    EXPECT_NEAR(kcalOf(value.equation, value.person), value.kcal, value.tolerance) << value.source;
}

INSTANTIATE_TEST_SUITE_P(References, PublishedValueTest, ::testing::ValuesIn(publishedValues));

// FAO/WHO/UNU 2004, 5.4.1: a woman of 20-30 years and 55 kg, BMR 5.45 MJ/d (1302 kcal), moderately
// active (PAL 1.85): 10.08 MJ/d (2410 kcal). Its BMR comes from the FAO's weight-only equation,
// none of the four shown here; what it checks is the conversion of MJ with 4.184 kJ per kcal, which
// Henry's MJ take.
TEST(References, FaoExampleConvertsAsTheFaoDoes) {
    EXPECT_NEAR(referenceEnergy(E::Henry2005, 5.45).kcal, 1302, 1);
    EXPECT_NEAR(referenceEnergy(E::Henry2005, 5.45 * 1.85).kcal, 2410, 1);
    EXPECT_DOUBLE_EQ(referenceEnergy(E::Henry2005, 5.45).kJ, 5450);
    EXPECT_DOUBLE_EQ(referenceEnergy(E::Dge2015, 5.45).kcal, 5.45 * 239);
}

TEST(References, RichtwertGroupsStartAtTheirLowerBound) {
    EXPECT_EQ(richtwertGroupFor(0.99), nullptr);
    EXPECT_STREQ(richtwertGroupFor(1)->name, "1 bis unter 4 Jahre");
    EXPECT_STREQ(richtwertGroupFor(18.99)->name, "15 bis unter 19 Jahre");
    EXPECT_STREQ(richtwertGroupFor(19)->name, "19 bis unter 25 Jahre");
    EXPECT_STREQ(richtwertGroupFor(50.99)->name, "25 bis unter 51 Jahre");
    EXPECT_EQ(richtwertGroupFor(30)->men, (std::array<int, 3>{2300, 2700, 3000}));
    EXPECT_EQ(richtwertGroupFor(30)->women, (std::array<int, 3>{1800, 2100, 2400}));
    EXPECT_EQ(richtwertGroupFor(90)->women, (std::array<int, 3>{1700, 1900, 2100}));
    EXPECT_EQ(richtwertGroupFor(2)->men[2], 0) << "no PAL 1.8 value under 4 years";
}

// A small calculator for the Rechenweg's expressions: German decimals, + − × ÷, ^ and ²,
// parentheses.
class Calculator {
public:
    explicit Calculator(const std::string& text) : text_(text) {}

    double value() {
        const double result = sum();
        skipBlanks();
        if (position_ != text_.size())
            throw std::runtime_error("left over: " + text_.substr(position_));
        return result;
    }

private:
    bool take(const char* symbol) {
        skipBlanks();
        const std::string s(symbol);
        if (text_.compare(position_, s.size(), s) != 0)
            return false;
        position_ += s.size();
        return true;
    }
    void skipBlanks() {
        while (position_ < text_.size() && text_[position_] == ' ')
            ++position_;
    }
    bool takeMinus() { return take("\u2212") || take("-"); }
    double sum() {
        double value = product();
        for (;;) {
            if (take("+"))
                value += product();
            else if (takeMinus())
                value -= product();
            else
                return value;
        }
    }
    double product() {
        double value = power();
        for (;;) {
            if (take("\u00d7"))
                value *= power();
            else if (take("\u00f7"))
                value /= power();
            else
                return value;
        }
    }
    double power() {
        if (takeMinus())
            return -power();
        double value = primary();
        if (take("^"))
            value = std::pow(value, power());
        if (take("\u00b2"))
            value *= value;
        return value;
    }
    double primary() {
        if (take("(")) {
            const double value = sum();
            if (!take(")"))
                throw std::runtime_error("no closing parenthesis in " + text_);
            return value;
        }
        skipBlanks();
        std::string number;
        while (position_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[position_])) ||
                text_[position_] == ',')) {
            number += text_[position_] == ',' ? '.' : text_[position_];
            ++position_;
        }
        if (number.empty())
            throw std::runtime_error("no number at " + text_.substr(position_));
        return std::stod(number);
    }

    std::string text_;
    std::size_t position_ = 0;
};

struct Recomputed {
    std::string shown;
    std::string computed;
};

// "label: expression = result unit" → the result as shown and as the expression gives it, in the
// shown number of decimals; none for a statement or a value that is not computable.
std::optional<Recomputed> recompute(const std::string& line) {
    const std::size_t labelEnd = line.find(": ");
    const std::size_t equals = line.rfind(" = ");
    if (labelEnd == std::string::npos || equals == std::string::npos || equals < labelEnd)
        return std::nullopt;
    std::string result = line.substr(equals + 3);
    if (result == notComputable)
        return std::nullopt;
    result = result.substr(0, result.find(' '));
    if (!result.empty() && result.front() == '+')
        result.erase(0, 1);
    const std::size_t comma = result.find(',');
    const int decimals = comma == std::string::npos ? 0 : int(result.size() - comma - 1);
    const double value = Calculator(line.substr(labelEnd + 2, equals - labelEnd - 2)).value();
    return Recomputed{result, platform::formatFixed(value, decimals)};
}

struct LineSink : ReportSink {
    void clear() override {}
    void appendLine(const std::string&) override {}
};

ReportInput day(Geschlecht geschlecht, double gewicht, double groesse, double alter,
                std::vector<TableRow> rows = {}) {
    ReportInput input;
    input.gewicht = gewicht;
    input.groesse = groesse;
    input.alter = alter;
    input.geschlecht = geschlecht;
    input.rows = std::move(rows);
    return input;
}

ComparisonSection sectionOf(const ReportInput& input) {
    LineSink sink;
    return comparisonSection(input, writeReport(input, sink));
}

std::vector<std::string> paragraphsAfter(const ComparisonSection& section, const char* heading) {
    std::vector<std::string> texts;
    bool after = false;
    for (const SectionBlock& block : section.blocks) {
        if (block.kind == SectionBlockKind::Heading)
            after = block.text == heading;
        else if (after && block.kind == SectionBlockKind::Paragraph)
            texts.push_back(block.text);
    }
    return texts;
}

std::vector<const SectionTable*> tablesOf(const ComparisonSection& section) {
    std::vector<const SectionTable*> tables;
    for (const SectionBlock& block : section.blocks)
        if (block.kind == SectionBlockKind::Table)
            tables.push_back(&block.table);
    return tables;
}

bool hasParagraph(const ComparisonSection& section, const std::string& start) {
    for (const SectionBlock& block : section.blocks)
        if (block.kind == SectionBlockKind::Paragraph && block.text.rfind(start, 0) == 0)
            return true;
    return false;
}

class ComparisonTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setRegionalSettings(platform::germanSettings); }
};

const std::vector<TableRow> twoActivities{{"Fußball", "35,0", "60", "2520,0"},
                                          {"Radfahren", "24,5", "30", "882,0"}};

TEST_F(ComparisonTest, TheTableShowsTheProgramsRowFirstAndEachReferenceBesideIt) {
    const ComparisonSection section = sectionOf(day(Geschlecht::Mann, 95, 175, 30, twoActivities));
    ASSERT_FALSE(section.blocks.empty());
    EXPECT_EQ(section.blocks.front().text, comparisonHeading);
    const std::vector<const SectionTable*> tables = tablesOf(section);
    ASSERT_EQ(tables.size(), 2u);
    const auto& rows = tables[0]->rows;
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Brennwerk (diese Berechnung)", "8607", "2056",
                                                 "\u2013", "\u2013", ""}));
    // DGE: (0.047 × 95 + 1.009 − 0.01452 × 30 + 3.21) × 239 = 1971.37 kcal, 8248.4 kJ; 1971 −
    // 2056 = −85 kcal, −4.1 %.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"DGE 2015 (Müller et al. 2004)", "8248", "1971",
                                                 "-85", "-4,1", ""}));
    EXPECT_EQ(rows[3][0], "Mifflin–St Jeor 1990");
    EXPECT_EQ(rows[3][2], "1899") << "10 × 95 + 6.25 × 175 − 5 × 30 + 5 = 1898.75";
    EXPECT_EQ(rows[4][1], "7903") << "Henry 30-60: 0.0476 × 95 + 2.26 × 1.75 − 0.574 MJ";
    EXPECT_EQ(rows[5][2], "2031") << "88.362 + 13.397 × 95 + 4.799 × 175 − 5.677 × 30";
    // The day's PAL 1.4 (3402 kJ of activity over 8607 kJ) is nearest to the first column.
    EXPECT_EQ(tables[1]->rows[1], (std::vector<std::string>{"25 bis unter 51 Jahre, Mann",
                                                            "2300 (am nächsten)", "2700", "3000"}));
    EXPECT_EQ(tables[1]->markedColumn, 1);
    EXPECT_TRUE(hasParagraph(section, "Entspricht einem durchschnittlichen PAL-Wert von 1,4"));
    EXPECT_TRUE(hasParagraph(section, "Brennwerk: 12729,9 kJ (3040,5 kcal); DGE (Ruheumsatz nach "
                                      "Müller × PAL 1,4): 2759 kcal."));
    EXPECT_TRUE(hasParagraph(section, "Bei einem BMI von 25 und mehr (hier 31,0)"));
}

struct EdgeCase {
    double alter;
    Geschlecht geschlecht;
    std::size_t referenceRows;
    const char* richtwertGroup; // "" for none
    const char* mifflinMark;
};

class AgeEdgeTest : public ComparisonTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(AgeEdgeTest, TheRowsAndMarksFollowTheAge) {
    const EdgeCase& edge = GetParam();
    const ComparisonSection section = sectionOf(day(edge.geschlecht, 70, 175, edge.alter));
    const std::vector<const SectionTable*> tables = tablesOf(section);
    ASSERT_FALSE(tables.empty());
    const auto& rows = tables[0]->rows;
    ASSERT_EQ(rows.size(), 2 + edge.referenceRows);
    if (edge.referenceRows > 0) {
        EXPECT_EQ(rows[3].back(), edge.mifflinMark);
    }
    EXPECT_EQ(hasParagraph(section, "Unter 19 Jahren gelten die Formeln für Erwachsene nicht"),
              edge.alter < 19);
    EXPECT_EQ(hasParagraph(section, "Ohne gewähltes Geschlecht"),
              edge.geschlecht == Geschlecht::Keines);
    if (*edge.richtwertGroup) {
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(tables[1]->rows[1][0].rfind(edge.richtwertGroup, 0), 0u);
    } else {
        EXPECT_EQ(tables.size(), 1u);
    }
}

constexpr const char* outside = "außerhalb des Gültigkeitsbereichs";

INSTANTIATE_TEST_SUITE_P(
    Ages, AgeEdgeTest,
    ::testing::Values(EdgeCase{18.99, Geschlecht::Mann, 0, "15 bis unter 19 Jahre", ""},
                      EdgeCase{19, Geschlecht::Frau, 4, "19 bis unter 25 Jahre", ""},
                      EdgeCase{78, Geschlecht::Mann, 4, "65 Jahre und älter", ""},
                      EdgeCase{79, Geschlecht::Frau, 4, "65 Jahre und älter", outside},
                      EdgeCase{40, Geschlecht::Keines, 0, "", ""},
                      EdgeCase{0.5, Geschlecht::Frau, 0, "", ""}));

TEST_F(ComparisonTest, AFormulaWithoutAPositiveValueIsNotComputable) {
    // Mifflin for a man of 1 kg, 10 cm and 19 years: 10 + 62.5 − 95 + 5 < 0.
    const ComparisonSection section = sectionOf(day(Geschlecht::Mann, 1, 10, 19));
    const auto& rows = tablesOf(section)[0]->rows;
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Mifflin–St Jeor 1990", notComputable,
                                                 notComputable, "\u2013", "\u2013", ""}));
    EXPECT_TRUE(hasParagraph(section, "Mifflin–St Jeor 1990: 10 × 1 + 6,25 × 10 − 5 × 19 + 5 = "
                                      "nicht berechenbar"));
}

// A weight the report still takes (1E308 kg) overflows the references: they read "nicht
// berechenbar", and nothing raises.
TEST_F(ComparisonTest, AHugeWeightMakesNothingRaise) {
    const ComparisonSection section = sectionOf(day(Geschlecht::Frau, 1e308, 175, 30));
    const auto& rows = tablesOf(section)[0]->rows;
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t row = 2; row < rows.size(); ++row)
        EXPECT_EQ(rows[row][2], notComputable) << rows[row][0];
}

// Every calculation of the Rechenweg computes to the figure it shows, for days in both modes,
// both sexes, every BMI advice and none.
TEST_F(ComparisonTest, EveryStepOfTheRechenwegComputesToItsFigure) {
    const std::vector<ReportInput> days{
        day(Geschlecht::Mann, 95, 175, 30, twoActivities),
        day(Geschlecht::Frau, 48.5, 172, 63.5, twoActivities),
        day(Geschlecht::Frau, 60, 165, 25),
        day(Geschlecht::Keines, 72.5, 180, 41),
        day(Geschlecht::Mann, 70, 175, 16),
        [] {
            ReportInput pal =
                day(Geschlecht::Mann, 80, 180, 45, {{"Mäßig aktiv", "", "", "5200,0"}});
            pal.usepal = true;
            return pal;
        }(),
    };
    for (const ReportInput& input : days) {
        const std::vector<std::string> steps =
            paragraphsAfter(sectionOf(input), calculationHeading);
        ASSERT_GE(steps.size(), 8u);
        int recomputed = 0;
        for (const std::string& step : steps) {
            const std::optional<Recomputed> result = recompute(step);
            if (!result)
                continue;
            EXPECT_EQ(result->computed, result->shown) << step;
            ++recomputed;
        }
        EXPECT_GE(recomputed, 8) << steps.front();
    }
}

TEST_F(ComparisonTest, TheStepsShowThePersonsNumbersInTheReportsFormat) {
    const std::vector<std::string> steps = paragraphsAfter(
        sectionOf(day(Geschlecht::Mann, 95, 175, 30, twoActivities)), calculationHeading);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], "Grundumsatz (Brennwerk): 297,9 × 95^0,75 × (1 + (30 − 30) × 0,004 + "
                        "(175 ÷ 95^0,333333333 − 43,4) × 0,01) = 8607 kJ");
    EXPECT_EQ(steps[2], "Leistungsumsatz (Summe der Zeilen): 2520 + 882 = 3402,0 kJ");
    EXPECT_NE(std::find(steps.begin(), steps.end(),
                        "BMI (Gewicht ÷ Größe in m zum Quadrat): 95 "
                        "÷ 1,75² = 31,0"),
              steps.end());
}

} // namespace
