// "Berechnen": the report of the person's data and the table into the result window.
#include "mainform.h"

#include "daygrid.h"

#include "controls/enhancededit.h"
#include "controls/radiogroup.h"
#include "controls/stringgrid.h"
#include "model/report.h"
#include "resultwindow/ergebnisform.h"

#include <QCheckBox>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// Collects the report's lines in one UTF-8 text, converted once as the result window takes it in
// one piece (also the lines written before a failure).
class LineCollector final : public ReportSink {
public:
    // Room for a line per table row is made at once, so that a long table's report is not copied
    // on its way as the text grows.
    explicit LineCollector(std::size_t tableRows) {
        constexpr std::size_t bytesPerRow = 96;
        constexpr std::size_t bytesAroundTable = 1024;
        utf8_.reserve(tableRows * bytesPerRow + bytesAroundTable);
    }

    void clear() override {
        utf8_.clear();
        lineCount_ = 0;
    }
    void appendLine(const std::string& utf8Line) override {
        startLine();
        utf8_ += utf8Line;
    }
    void appendFilledLine(const platform::MessagePattern& pattern,
                          std::initializer_list<std::string_view> arguments) override {
        startLine();
        pattern.appendTo(utf8_, arguments);
    }

    QString text() const { return QString::fromStdString(utf8_); }

private:
    void startLine() {
        if (lineCount_++ > 0)
            utf8_ += '\n';
    }

    std::string utf8_;
    std::size_t lineCount_ = 0;
};

} // namespace

void TBrennwerkmainform::BerechnenClick() {
    if (!Ergebnisform)
        return;
    hintMisreadInputs(InputsRead::Person);
    ReportInput input;
    input.gewicht = static_cast<double>(gewicht->Value());
    input.groesse = static_cast<double>(groesse->Value());
    input.alter = static_cast<double>(alter->Value());
    input.geschlecht = selectedGeschlecht();
    input.usepal = usepal->isChecked();
    input.rows = reportRows(*werte);
    LineCollector report(input.rows.size());
    ReportFigures figures;
    try {
        figures = writeReport(input, report);
    } catch (...) {
        Ergebnisform->setReportText(report.text()); // without pictures
        throw;
    }
    Ergebnisform->setReportText(report.text());
    Ergebnisform->setPictures(figures);
    Ergebnisform->showResult();
}
