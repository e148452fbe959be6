// The main window: the person's data, the day's activities or PAL level, and the calculation.
#pragma once

#include "controls/combobox.h"
#include "model/dayfile.h"
#include "model/daytable.h"
#include "model/tables.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QPushButton;
class QResizeEvent;
class QShortcut;
class TEnhancedEdit;
class TErgebnisform;
class TRadioGroup;
class TStringGrid;

class TBrennwerkmainform : public QWidget {
    Q_OBJECT
public:
    // Builds the controls and runs FormCreate; a failure there goes to the general error handler
    // and leaves the remaining set-up undone.
    explicit TBrennwerkmainform(QWidget* parent = nullptr);
    ~TBrennwerkmainform() override;

    // The result window that "Berechnen" writes into; created after this window.
    void setErgebnisform(TErgebnisform* form) { Ergebnisform = form; }

    const std::vector<Taetigkeitsrec>& activities() const { return Taetigkeitsliste; }

    // Handlers, public so that the window's wiring and tests reach them alike.
    void FormCreate();
    void FormDestroy();
    // Saves the values as the window's end does, once: after the session's end has saved them,
    // the window's own end saves nothing and leaves the files as they are...
    void saveValuesOnce();
    // ...unless the user works on after that save (the session's end was cancelled): then the
    // next save, at the latest the window's end, saves again.
    void valuesMayChangeAgain() { valuesSaved_ = false; }
    void FormCanResize(int& NewWidth, int& NewHeight, bool& Resize);
    void HilfeClick();
    void Button2Click();
    void BerechnenClick();
    void AnfuegenClick();
    void EditierenClick();
    void LoeschenClick();
    void Button1Click();
    void VervollstaendigenClick();
    void WerteSelectCell(int ACol, int ARow, bool& CanSelect);
    void UsepalClick();
    void PalstufeChange();
    void TagoeffnenClick();
    void TagspeichernClick();

    // Opens a day file (from the command line or a drop) as "Öffnen…" does after its dialog:
    // asks first when the table holds rows not saved; a bad file leaves the window unchanged.
    void openDayFile(const QString& file);

    QLabel* Label1; // "Gewicht:"
    QLabel* Label2; // "Körpergröße:"
    QLabel* Label3; // "Alter:"
    QLabel* Label4; // "Tätigkeit:"
    QLabel* Label5; // "Dauer:"
    QLabel* Label6; // "PAK-Stufe:"
    QLabel* Label7; // "Faktor:"
    TEnhancedEdit* gewicht;
    TEnhancedEdit* groesse;
    TEnhancedEdit* alter;
    TRadioGroup* dauerwahl;
    TEnhancedEdit* dauer;
    TRadioGroup* geschlecht;
    TComboBox* taetigkeit;
    QPushButton* anfuegen;
    QPushButton* loeschen;
    QPushButton* vervollstaendigen;
    QPushButton* berechnen;
    QPushButton* editieren;
    TEnhancedEdit* palwert;
    TComboBox* palstufe;
    QCheckBox* usepal;
    QPushButton* hilfe;
    TStringGrid* werte;
    QPushButton* Button1;      // "Alles leeren"
    QPushButton* Button2;      // "&Info"
    QPushButton* tagoeffnen;   // "Öffnen…": a day file
    QPushButton* tagspeichern; // "Speichern…"

signals:
    // Closing the main window ends the program, whatever other windows are open.
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A day file dropped on the window opens; anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Geschlecht selectedGeschlecht() const;
    // The basal rate of the person the inputs describe.
    double basalRate() const;
    std::optional<TableRow> inputRow() const;

    // The day files (dayfiles.cpp).
    SavedDay shownDay() const;
    void showDay(const SavedDay& day);
    bool mayReplaceTable();
    void readAndShowDay(const QString& file);

    void createControls();
    void setTabOrder();
    void connectHandlers();

    std::vector<Taetigkeitsrec> Taetigkeitsliste;
    TErgebnisform* Ergebnisform = nullptr;
    bool valuesSaved_ = false;
    // The rows as last opened or saved: rows beyond them are asked about before an open.
    std::vector<TableRow> keptRows_;
    QShortcut* helpKey_ = nullptr; // F1: as "Hilfe"
};
