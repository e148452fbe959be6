// "Berechnen": the report of the person's data and the table into the result window.
#include "mainform.h"

#include "controls/enhancededit.h"
#include "controls/radiogroup.h"
#include "controls/stringgrid.h"
#include "model/report.h"
#include "resultwindow/ergebnisform.h"

#include <QCheckBox>

namespace {

// Hands the report's lines to the result window as they come, so that the lines written before
// a failure stay in it.
class ResultWindowSink final : public ReportSink {
public:
    explicit ResultWindowSink(TErgebnisform& form) : form_(form) {}
    void clear() override { form_.clearText(); }
    void appendLine(const std::string& utf8Line) override {
        form_.appendLine(QString::fromStdString(utf8Line));
    }

private:
    TErgebnisform& form_;
};

std::vector<TableRow> dataRows(const TStringGrid& grid) {
    std::vector<TableRow> rows;
    for (int row = 1; row < grid.RowCount() - 1; ++row)
        rows.push_back({grid.Cells(0, row).toStdString(), grid.Cells(1, row).toStdString(),
                        grid.Cells(2, row).toStdString(), grid.Cells(3, row).toStdString()});
    return rows;
}

} // namespace

void TBrennwerkmainform::BerechnenClick() {
    if (!Ergebnisform)
        return;
    ReportInput input;
    input.gewicht = static_cast<double>(gewicht->Value());
    input.groesse = static_cast<double>(groesse->Value());
    input.alter = static_cast<double>(alter->Value());
    input.geschlecht = geschlecht->ItemIndex();
    input.usepal = usepal->isChecked();
    input.rows = dataRows(*werte);
    ResultWindowSink sink(*Ergebnisform);
    writeReport(input, sink);
    Ergebnisform->showResult();
}
