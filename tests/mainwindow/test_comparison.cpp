// "Berechnen" with the comparison section, and the "Vergleichswerte" choice across runs of the
// program (each run a child process with its step in BRENNWERK_VERGLEICH_RUN).
#include "programruns.h"

#include <QAction>
#include <QTableWidget>

namespace {

constexpr const char* runVariable = "BRENNWERK_VERGLEICH_RUN";

// The section while it is shown (the window keeps its widgets for the next one).
QWidget* section(const TErgebnisform& window) {
    QWidget* shown = window.erg->findChild<QWidget*>(QStringLiteral("Vergleichswerte"));
    return shown && !shown->isHidden() ? shown : nullptr;
}

QAction* vergleichswerte(const TErgebnisform& window) {
    return window.findChild<QAction*>(QStringLiteral("Vergleichswerte1"));
}

TEST_F(MainWindowTest, BerechnenShowsTheComparisonAndAFailedCalculationNone) {
    createWindows();
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(reportLines().size(), 13) << "the report's lines as they were";
    ASSERT_NE(section(*ergebnis), nullptr);
    auto* table = section(*ergebnis)->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("6937")) << "the report's Grundumsatz";
    EXPECT_EQ(table->rowCount(), 5);

    form->gewicht->setText(QStringLiteral("0"));
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<std::string>{"Gleitkommadivision durch Null"});
    EXPECT_EQ(section(*ergebnis), nullptr);
}

// One run of the program, started by the test below; skipped when run on its own.
class VergleichswerteRun : public ProgramRun {
protected:
    VergleichswerteRun() : ProgramRun(runVariable) {}
};

TEST_F(VergleichswerteRun, Step) {
    const QByteArray step = ProgramRun::step();
    createWindows();
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    if (step == "never") { // the user looks into the menu and leaves the choice as it is
        lookIntoViewMenu(*ergebnis);
        EXPECT_TRUE(vergleichswerte(*ergebnis)->isChecked());
        EXPECT_NE(section(*ergebnis), nullptr);
    } else if (step == "uncheck") {
        vergleichswerte(*ergebnis)->trigger();
        EXPECT_EQ(section(*ergebnis), nullptr);
    } else {
        EXPECT_FALSE(vergleichswerte(*ergebnis)->isChecked());
        EXPECT_EQ(section(*ergebnis), nullptr);
        EXPECT_EQ(reportLines().size(), 13);
    }
    EXPECT_TRUE(errors.empty());
}

using VergleichswerteAcrossRuns = MainWindowTest;

TEST_F(VergleichswerteAcrossRuns, ItIsWrittenOnlyOnceChangedAndKeptForTheNextRun) {
    expectViewChoiceKeptAcrossRuns(runVariable, "VergleichswerteRun.Step", "Vergleichswerte1");
}

} // namespace
