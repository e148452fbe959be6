// The activity table: adding, editing, deleting and clearing rows, completing the day with
// sleep, loading a row back into the inputs and switching between activities and PAL levels.
// The rows' arithmetic is the model's (model/daytable); these handlers read the controls and
// write the grid.
#include "mainform.h"

#include "daygrid.h"

#include "controls/enhancededit.h"
#include "controls/radiogroup.h"
#include "controls/stringgrid.h"
#include "model/grundumsatz.h"
#include "platform/fperrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

void selectByText(QComboBox& choice, const std::string& text) {
    choice.setCurrentIndex(
        choice.findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

Geschlecht TBrennwerkmainform::selectedGeschlecht() const {
    switch (geschlecht->ItemIndex()) {
    case 0:
        return Geschlecht::Mann;
    case 1:
        return Geschlecht::Frau;
    default:
        return Geschlecht::Keines;
    }
}

double TBrennwerkmainform::basalRate() const {
    return Grundumsatz(static_cast<double>(gewicht->Value()), static_cast<double>(alter->Value()),
                       static_cast<double>(groesse->Value()),
                       selectedGeschlecht() == Geschlecht::Mann);
}

// The row that the inputs describe in the current mode; none while the mode's choice is empty.
std::optional<TableRow> TBrennwerkmainform::inputRow() const {
    const double w = static_cast<double>(gewicht->Value());
    if (usepal->isChecked()) {
        const int level = palstufe->currentIndex();
        if (level < 0 || level >= static_cast<int>(Paltabelle.size()))
            return std::nullopt;
        return palRow(Paltabelle[static_cast<std::size_t>(level)].Taetigkeit, basalRate(),
                      static_cast<double>(palwert->Value()), w);
    }
    const int activity = taetigkeit->currentIndex();
    if (activity < 0 || activity >= static_cast<int>(Taetigkeitsliste.size()))
        return std::nullopt;
    return activityRow(Taetigkeitsliste[static_cast<std::size_t>(activity)], selectedGeschlecht(),
                       w, static_cast<double>(dauer->Value()),
                       dauerwahl->ItemIndex() == stundenIndex);
}

void TBrennwerkmainform::AnfuegenClick() {
    const std::optional<TableRow> cells = inputRow();
    if (!cells)
        return;
    hintMisreadInputs(InputsRead::Row);
    writeRow(*werte, werte->inputRow(), *cells);
    werte->setRowCount(werte->RowCount() + 1);
    bool canSelect = true;
    WerteSelectCell(1, werte->RowCount() - 2, canSelect);
}

// Editing writes the same cells as adding, the truncated minutes of d x f included, so that a
// row's minutes and energy always agree.
void TBrennwerkmainform::EditierenClick() {
    const int row = werte->selectedRow();
    if (!werte->isDataRow(row))
        return;
    if (const std::optional<TableRow> cells = inputRow()) {
        hintMisreadInputs(InputsRead::Row);
        writeRow(*werte, row, *cells);
    }
}

void TBrennwerkmainform::LoeschenClick() {
    const int row = werte->selectedRow();
    if (werte->isDataRow(row))
        werte->removeDataRow(row);
}

void TBrennwerkmainform::Button1Click() {
    werte->clearRows();
}

void TBrennwerkmainform::VervollstaendigenClick() {
    const std::int64_t total = totalMinutes(dataRows(*werte));
    if (total > minutesPerDay) {
        QMessageBox::critical(
            this, QStringLiteral("Fehler"),
            QStringLiteral("Fehler: %1 Minuten angegeben, der Tag hat nur 1440 Minuten.")
                .arg(total));
        return;
    }
    writeRow(*werte, werte->inputRow(), sleepRow(total));
    werte->setRowCount(werte->RowCount() + 1);
}

void TBrennwerkmainform::WerteSelectCell(int /*ACol*/, int ARow, bool& /*CanSelect*/) {
    if (!werte->isDataRow(ARow))
        return;
    const TableRow row = readRow(*werte, ARow);
    if (!usepal->isChecked()) {
        dauer->setValueInt(rowMinutes(row));
        selectByText(*taetigkeit, row.name);
        dauerwahl->setItemIndex(minutenIndex);
        return;
    }
    const double b = basalRate();
    selectByText(*palstufe, row.name);
    // Twice on purpose: the field rounds the share to its one decimal before the 1 is added.
    palwert->setValue(energyShare(row, b));
    palwert->setValue(platform::fp::add(static_cast<double>(palwert->Value()), 1));
}

void TBrennwerkmainform::UsepalClick() {
    const bool palMode = usepal->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{palwert, palstufe, Label6, Label7})
        control->setEnabled(palMode);
    for (QWidget* control : std::initializer_list<QWidget*>{taetigkeit, dauer, dauerwahl,
                                                            vervollstaendigen, Label4, Label5})
        control->setEnabled(!palMode);
}

void TBrennwerkmainform::PalstufeChange() {
    // While the user types, no level is selected; the factor then stays as it is.
    const int index = palstufe->currentIndex();
    if (index < 0 || index >= static_cast<int>(Paltabelle.size()))
        return;
    palwert->setValue(Paltabelle[static_cast<std::size_t>(index)].Palwert);
}
