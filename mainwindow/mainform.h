// The main window: the person's data, the day's activities or PAL level, and the calculation.
#pragma once

#include "controls/combobox.h"
#include "model/dayfile.h"
#include "model/daytable.h"
#include "model/tables.h"

#include <QWidget>

#include <memory>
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

class DayRecovery;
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
    void valuesMayChangeAgain() {
        valuesSaved_ = false;
        sessionEnding_ = false;
    }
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
    // Ctrl+S: the open day saved to its file without a dialog; without one, as "Speichern…".
    void saveDayToItsFile();

    // At the start, once the window is shown: the recovery copy that an earlier run left with
    // rows not saved is offered (daydocument.cpp).
    void offerRecoveryCopy();
    // When the session ends: the recovery copy of rows not saved is written now (a failure
    // raises the platform's FileError), before the values are saved. From then on the window
    // closes without a question (no one would answer it) and keeps the copy, unless the user
    // works on (valuesMayChangeAgain).
    void keepRecoveryCopy();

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

    // The open day's file; empty when no day file is open.
    const QString& dayFile() const { return dayFile_; }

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
    // The fields a button reads: the person's for "Berechnen", those of a table row for
    // "Anfügen" and "Editieren". A balloon names each that reads otherwise than meant.
    enum class InputsRead { Person, Row };
    // The duration's units, as dauerwahl's items.
    static constexpr int minutenIndex = 0;
    static constexpr int stundenIndex = 1;
    void hintMisreadInputs(InputsRead inputs);

    // The day files (dayfiles.cpp).
    SavedDay shownDay() const;
    void showDay(const SavedDay& day);
    bool mayReplaceTable();
    void readAndShowDay(const QString& file);
    bool saveDayWithDialog();
    bool saveDayTo(const QString& file);

    // The day as a document (daydocument.cpp): the title, the question at the end, the
    // recovery copy.
    void watchDayState();
    void dayStateMayHaveChanged();
    void checkDayState();
    bool hasUnsavedRows() const;
    void showDayName(bool changed);
    bool mayEndWithRows();
    DayRecovery& recovery();

    void createControls();
    void setTabOrder();
    void connectHandlers();

    std::vector<Taetigkeitsrec> Taetigkeitsliste;
    TErgebnisform* Ergebnisform = nullptr;
    bool valuesSaved_ = false;
    // The rows as last opened or saved: rows beyond them are asked about before an open.
    std::vector<TableRow> keptRows_;
    QString dayFile_;
    bool stateCheckQueued_ = false;
    bool sessionEnding_ = false;
    std::unique_ptr<DayRecovery> recovery_; // made when first needed
    QShortcut* helpKey_ = nullptr;          // F1: as "Hilfe"
};
