// The report's figures for its pictures: the same numbers as its lines, the day's energy in its
// parts (rows of one activity together, the five largest named, the others together, none of no
// energy) and the BMI's class.
#include "reportdays.h"

#include "model/report.h"
#include "platform/numformat.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct LineSink : ReportSink {
    std::vector<std::string> lines;
    void clear() override { lines.clear(); }
    void appendLine(const std::string& line) override { lines.push_back(line); }

    // The text after "<start>: " of the first line that begins so.
    std::string figureOf(const std::string& start) const {
        for (const std::string& line : lines)
            if (line.rfind(start + ": ", 0) == 0)
                return line.substr(start.size() + 2);
        return "(no line " + start + ")";
    }
};

struct Part {
    EnergyPartKind kind;
    std::string name;
    double kJ;
};

struct FiguresCase {
    const char* name;
    ReportInput input;
    std::vector<Part> activityParts; // between the Grundumsatz and the thermogenesis
    std::optional<std::size_t> bmiClass;
};

constexpr auto activity = EnergyPartKind::Leistungsumsatz;

const std::vector<TableRow> sevenActivities = {
    row("Stehen", "302,4"),  row("Gehen", "900,0"),
    row("Laufen", "1800,0"), row("Schlafen", "0,0"),
    row("", "100"),          row("Radfahren", "900,0"),
    row("Sitzen", "576,0"),  row("Schreiben", "187,2"),
};

class FiguresTest : public ::testing::TestWithParam<FiguresCase> {
protected:
    void SetUp() override { platform::setRegionalSettings(platform::germanSettings); }
};

TEST_P(FiguresTest, TheFiguresAreTheReportsOwn) {
    const FiguresCase& test = GetParam();
    LineSink sink;
    const ReportFigures figures = writeReport(test.input, sink);

    const std::vector<EnergyPart>& parts = figures.energy.parts;
    ASSERT_EQ(parts.size(), test.activityParts.size() + 2);
    EXPECT_EQ(parts.front().kind, EnergyPartKind::Grundumsatz);
    EXPECT_EQ(platform::formatFixed(parts.front().kJ, 0) + " kJ (" +
                  platform::formatFixed(parts.front().kcal, 0) + " kcal)",
              sink.figureOf("Grundumsatz"));
    for (std::size_t index = 0; index < test.activityParts.size(); ++index) {
        const Part& expected = test.activityParts[index];
        EXPECT_EQ(parts[index + 1].kind, expected.kind) << index;
        EXPECT_EQ(parts[index + 1].name, expected.name) << index;
        EXPECT_NEAR(parts[index + 1].kJ, expected.kJ, 1e-9) << expected.name;
    }
    EXPECT_EQ(parts.back().name, "Postprandiale Thermogenese");
    EXPECT_EQ(oneDecimal(parts.back().kJ) + " kJ (" + oneDecimal(parts.back().kcal) + " kcal)",
              sink.figureOf("Postprandiale Thermogenese"));
    EXPECT_EQ(oneDecimal(figures.energy.gesamtumsatz) + " kJ (" +
                  oneDecimal(figures.energy.gesamtumsatzKcal) + " kcal)",
              sink.figureOf("Gesamtumsatz"));

    // The parts make up the day: their shares add up to the whole.
    double kJ = 0;
    double percent = 0;
    for (const EnergyPart& part : parts) {
        kJ += part.kJ;
        percent += part.percent;
        EXPECT_NEAR(part.kcal, part.kJ / kJPerKcal, 1e-9) << part.name;
    }
    EXPECT_NEAR(kJ, figures.energy.gesamtumsatz, 1e-6);
    EXPECT_NEAR(percent, 100, 1e-9);

    ASSERT_EQ(figures.bmi.has_value(), test.bmiClass.has_value());
    if (!figures.bmi)
        return;
    EXPECT_EQ(figures.bmi->klasse, *test.bmiClass);
    EXPECT_EQ(oneDecimal(figures.bmi->bmi), sink.figureOf("Ihr Bodymassindex BMI"));
    EXPECT_EQ(std::string(figures.bmi->classes[figures.bmi->klasse].Bezeichnung) + " ",
              sink.figureOf("Einstufung"));
    const auto& table = test.input.geschlecht == Geschlecht::Mann ? BmitabelleMann : BmitabelleFrau;
    EXPECT_EQ(figures.bmi->classes[normalBmiClass].Untergrenze, table[normalBmiClass].Untergrenze);
}

INSTANTIATE_TEST_SUITE_P(
    Days, FiguresTest,
    ::testing::Values(
        FiguresCase{"WomanWithEmptyTable", day(Geschlecht::Frau, 72, 175, false, {}), {}, 3},
        // Equal energies keep the table's order; the row without name and the rows beyond the
        // five largest are the others, the sleep of 0 kJ is no part.
        FiguresCase{"EightRowsOfAMan",
                    day(Geschlecht::Mann, 95, 175, false, sevenActivities),
                    {{activity, "Laufen", 1800},
                     {activity, "Gehen", 900},
                     {activity, "Radfahren", 900},
                     {activity, "Sitzen", 576},
                     {activity, "Stehen", 302.4},
                     {activity, "Übrige Tätigkeiten", 287.2}},
                    5},
        FiguresCase{
            "FiveRowsAllNamed",
            day(Geschlecht::Frau, 55, 175, false,
                {row("A", "5"), row("B", "4"), row("C", "3"), row("D", "2"), row("E", "1")}),
            {{activity, "A", 5},
             {activity, "B", 4},
             {activity, "C", 3},
             {activity, "D", 2},
             {activity, "E", 1}},
            2},
        // Rows of one activity are one part, whatever blanks stand around its name.
        FiguresCase{"RowsOfOneActivityAreOnePart",
                    day(Geschlecht::Mann, 80, 180, false,
                        {row("Sitzen", "300"), row("Gehen", "500"), row(" Sitzen", "300"),
                         row("Sitzen\t", "150"), row("Gehen", "100")}),
                    {{activity, "Sitzen", 750}, {activity, "Gehen", 600}},
                    3},
        FiguresCase{"ManyRowsOfSixActivities",
                    day(Geschlecht::Frau, 60, 170, false, sixtyRowsOfSixActivities()),
                    {{activity, "Laufen 12 km/h", 10 * 1200.0},
                     {activity, "Radfahren", 10 * 600.0},
                     {activity, "Gehen", 10 * 300.0},
                     {activity, "Stehen", 10 * 150.0},
                     {activity, "Sitzen", 10 * 100.0},
                     {activity, "Übrige Tätigkeiten", 10 * 50.0}},
                    3},
        // Fewer than five activities with energy: the rows of 0 kJ are still none.
        FiguresCase{"RowsOfNoEnergyAreNoPart",
                    day(Geschlecht::Frau, 60, 170, false,
                        {row("Schlafen", "0,0"), row("Gehen", "500"), row("Lesen", "0")}),
                    {{activity, "Gehen", 500}},
                    3},
        // An activity below 0 stays a part of its own, for the picture to see.
        FiguresCase{"AnActivityBelowZeroIsAPart",
                    day(Geschlecht::Frau, 60, 170, false,
                        {row("Gehen", "500"), row("Sitzen", "-120"), row("Sitzen", "20")}),
                    {{activity, "Gehen", 500}, {activity, "Sitzen", -100}},
                    3},
        FiguresCase{"PalLevelIsOnePartNamedAfterItsRow",
                    day(Geschlecht::Mann, 80, 200, true,
                        {row("Vorwiegend sitzend", "4447,4"), row("Laufen", "1800,0")}),
                    {{activity, "Vorwiegend sitzend", 4447.4}},
                    2},
        FiguresCase{"PalModeWithoutRow", day(Geschlecht::Frau, 72, 175, true, {}), {}, 3},
        FiguresCase{"NoSexChosenHasNoBmiClass",
                    day(Geschlecht::Keines, 72, 175, false, {row("Gehen", "900,0")}),
                    {{activity, "Gehen", 900}},
                    std::nullopt},
        FiguresCase{"BmiOffTheScale", day(Geschlecht::Mann, 150, 150, false, {}), {}, 7},
        FiguresCase{"BmiBeyondTheLastBound", day(Geschlecht::Frau, 1000, 100, false, {}), {}, 7}),
    [](const ::testing::TestParamInfo<FiguresCase>& test) { return test.param.name; });

} // namespace
