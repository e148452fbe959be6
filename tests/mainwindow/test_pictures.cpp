// "Berechnen" with the report's pictures, and the "Diagramme" choice across runs of the program.
// A run reads the settings file once, so each run is a child process of the test, started on
// this test program with the run's step in BRENNWERK_DIAGRAMME_RUN; it drives the windows as the
// program makes them and ends as the program does, by destroying the main window.
#include "programruns.h"

#include <QAction>

namespace {

constexpr const char* runVariable = "BRENNWERK_DIAGRAMME_RUN";

qsizetype shownPictures(const TErgebnisform& window) {
    return window.erg->viewport()
        ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
        .size();
}

QAction* diagramme(const TErgebnisform& window) {
    return window.findChild<QAction*>(QStringLiteral("Diagramme1"));
}

TEST_F(MainWindowTest, BerechnenDrawsThePicturesAndAFailedCalculationNone) {
    createWindows();
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(reportLines().size(), 13);
    EXPECT_EQ(shownPictures(*ergebnis), 2);

    form->gewicht->setText(QStringLiteral("0"));
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<std::string>{"Gleitkommadivision durch Null"});
    EXPECT_EQ(shownPictures(*ergebnis), 0);
}

// One run of the program, started by the test below; skipped when run on its own.
class DiagrammeRun : public ProgramRun {
protected:
    DiagrammeRun() : ProgramRun(runVariable) {}
};

TEST_F(DiagrammeRun, Step) {
    const QByteArray step = ProgramRun::step();
    createWindows();
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    if (step == "never") { // the user looks into the menu and leaves the choice as it is
        lookIntoViewMenu(*ergebnis);
        EXPECT_TRUE(diagramme(*ergebnis)->isChecked());
        EXPECT_EQ(shownPictures(*ergebnis), 2);
    } else if (step == "uncheck") {
        diagramme(*ergebnis)->trigger();
        EXPECT_EQ(shownPictures(*ergebnis), 0);
    } else {
        EXPECT_FALSE(diagramme(*ergebnis)->isChecked());
        EXPECT_EQ(shownPictures(*ergebnis), 0);
        EXPECT_EQ(reportLines().size(), 13);
    }
    EXPECT_TRUE(errors.empty());
}

using DiagrammeAcrossRuns = MainWindowTest;

TEST_F(DiagrammeAcrossRuns, ItIsWrittenOnlyOnceChangedAndKeptForTheNextRun) {
    expectViewChoiceKeptAcrossRuns(runVariable, "DiagrammeRun.Step", "Diagramme1");
}

} // namespace
