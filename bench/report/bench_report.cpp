// Time from pressing "Berechnen" to the shown report with its pictures and the comparison with
// the references, the same with "Vergleichswerte" unchecked (the pictures without the
// comparison) and with both unchecked (the text alone), against the floor of setting the same
// text into the result window at once. Run: build/bench/bench_report (offscreen). The settings go
// to a folder of the run's own.
#include "controls/enhancededit.h"
#include "controls/stringgrid.h"
#include "mainwindow/mainform.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Windows {
    TBrennwerkmainform form;
    TErgebnisform ergebnis;
    Windows() { form.setErgebnisform(&ergebnis); }
};

std::unique_ptr<Windows> openWindows;

Windows& windows() {
    return *openWindows;
}

void fillTable(TStringGrid& grid, int rows) {
    grid.clearRows();
    grid.setRowCount(rows + 2);
    for (int row = 1; row <= rows; ++row) {
        grid.setCells(0, row, QStringLiteral("Gehen 4 km/h"));
        grid.setCells(1, row, QStringLiteral("14,6"));
        grid.setCells(2, row, QStringLiteral("1"));
        grid.setCells(3, row, QStringLiteral("17,5"));
    }
}

void setChoice(TErgebnisform& window, const char* name, bool checked) {
    QAction* choice = window.findChild<QAction*>(QString::fromLatin1(name));
    window.menuBar();
    if (choice->isChecked() != checked)
        choice->trigger();
}

// With `anotherPerson` each click is for another weight, so no figure of the report stays.
void berechnen(benchmark::State& state, bool pictures, bool comparison,
               bool anotherPerson = false) {
    Windows& both = windows();
    setChoice(both.ergebnis, "Diagramme1", pictures);
    setChoice(both.ergebnis, "Vergleichswerte1", comparison);
    fillTable(*both.form.werte, static_cast<int>(state.range(0)));
    int weight = 60;
    for (auto _ : state) {
        if (anotherPerson) {
            state.PauseTiming();
            both.form.gewicht->setText(QString::number(weight = weight < 90 ? weight + 1 : 60));
            state.ResumeTiming();
        }
        both.form.BerechnenClick();
        QApplication::processEvents(); // until the shown report is laid out and painted
    }
    both.form.gewicht->setText(QStringLiteral("72"));
    state.SetComplexityN(state.range(0));
}

void Berechnen(benchmark::State& state) {
    berechnen(state, true, true);
}

void BerechnenWithoutComparison(benchmark::State& state) {
    berechnen(state, true, false);
}

void BerechnenTextOnly(benchmark::State& state) {
    berechnen(state, false, false);
}

void BerechnenAnotherPerson(benchmark::State& state) {
    berechnen(state, true, true, true);
}

void BerechnenAnotherPersonWithoutComparison(benchmark::State& state) {
    berechnen(state, true, false, true);
}

void OnePieceFloor(benchmark::State& state) {
    Windows& both = windows();
    fillTable(*both.form.werte, static_cast<int>(state.range(0)));
    both.form.BerechnenClick();
    QApplication::processEvents();
    const QString report = both.ergebnis.erg->toPlainText();
    for (auto _ : state) {
        both.ergebnis.erg->setPlainText(report);
        both.ergebnis.showResult();
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

// The report's sizes, from a short day to the longest table the program sees in practice.
void reportSizes(benchmark::internal::Benchmark* bench) {
    for (const int rows : {45, 100, 1000, 10000})
        bench->Arg(rows);
    bench->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK(Berechnen)->Apply(reportSizes);
BENCHMARK(BerechnenWithoutComparison)->Apply(reportSizes);
BENCHMARK(BerechnenTextOnly)->Apply(reportSizes);
BENCHMARK(BerechnenAnotherPerson)->Apply(reportSizes);
BENCHMARK(BerechnenAnotherPersonWithoutComparison)->Apply(reportSizes);
BENCHMARK(OnePieceFloor)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QApplication app(argc, argv);
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    platform::initSettingsFolder();
    platform::setRegionalSettings(platform::germanSettings);
    openWindows = std::make_unique<Windows>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    openWindows.reset();
    benchmark::Shutdown();
    return 0;
}
