// Building the day in the real main window: adding, editing, deleting and clearing rows,
// completing with sleep, loading a row back, and the two modes.
#include "mainwindowfixture.h"
#include "nextmodal.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

#include <string>
#include <tuple>

namespace {

class TableEditingTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        createWindows();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void chooseActivity(const char* name) {
        form->taetigkeit->setCurrentIndex(form->taetigkeit->findText(QString::fromUtf8(name)));
        ASSERT_GE(form->taetigkeit->currentIndex(), 0) << name;
    }
    void setDuration(const char* text, int unit) {
        form->dauer->setText(QString::fromUtf8(text));
        form->dauerwahl->setItemIndex(unit);
    }
    void addActivity(const char* name, const char* duration, int unit = minuten) {
        chooseActivity(name);
        setDuration(duration, unit);
        click(form->anfuegen);
    }
    void switchToPal(bool on) {
        if (form->usepal->isChecked() != on)
            QTest::mouseClick(form->usepal, Qt::LeftButton, {},
                              QPoint(4, form->usepal->height() / 2));
        ASSERT_EQ(form->usepal->isChecked(), on);
    }
    // The user picks a level with the keyboard, as from the drop-down list.
    void pickPalLevel(int index) {
        form->palstufe->setFocus();
        form->palstufe->setCurrentIndex(index - 1);
        QTest::keyClick(form->palstufe, Qt::Key_Down);
        ASSERT_EQ(form->palstufe->currentIndex(), index);
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void selectRows(int top, int bottom) {
        form->werte->setRangeSelected(QTableWidgetSelectionRange(top - 1, 0, bottom - 1, 3), true);
    }
    // The user clicks a row of the table.
    void clickRow(int r) {
        const QRect place = form->werte->visualItemRect(form->werte->item(r - 1, 0));
        QTest::mouseClick(form->werte->viewport(), Qt::LeftButton, {}, place.center());
    }
    QStringList rows() const {
        QStringList all;
        for (int r = 1; r < form->werte->RowCount(); ++r)
            all << row(r).join(QLatin1Char('|'));
        return all;
    }

    static constexpr int minuten = 0;
    static constexpr int stunden = 1;
};

TEST_F(TableEditingTest, AddingAnActivityWritesItsRowAndLoadsItBack) {
    addActivity("Gehen 4 km/h", "60");
    EXPECT_EQ(rows(), QStringList({"Gehen 4 km/h|14,6|60|1051,2", "|||"}));

    addActivity("Gehen 4 km/h", "1,5", stunden);
    EXPECT_EQ(rows().at(1), "Gehen 4 km/h|14,6|90|1576,8");
    EXPECT_EQ(form->dauer->text(), "90");
    EXPECT_EQ(form->dauerwahl->ItemIndex(), minuten);
    EXPECT_EQ(form->werte->RowCount(), 4);
}

TEST_F(TableEditingTest, EditingWritesTheMinutesThatTheEnergyBelongsTo) {
    addActivity("Gehen 4 km/h", "60");
    form->werte->selectRow(1);
    setDuration("1,5", stunden);
    click(form->editieren);
    EXPECT_EQ(rows(), QStringList({"Gehen 4 km/h|14,6|90|1576,8", "|||"}));
    EXPECT_EQ(form->dauer->text(), "1,5") << "editing leaves the inputs alone";
}

TEST_F(TableEditingTest, WithoutAChoiceOrADataRowNothingChanges) {
    click(form->anfuegen);
    form->werte->selectRow(1);
    click(form->editieren);
    click(form->loeschen);
    EXPECT_EQ(rows(), QStringList({"|||"}));

    addActivity("Sitzen", "30");
    form->taetigkeit->setCurrentIndex(-1);
    form->werte->selectRow(1);
    click(form->editieren);
    form->werte->selectRow(2);
    click(form->loeschen);
    EXPECT_EQ(rows(), QStringList({"Sitzen|1,0|30|36,0", "|||"}));
}

// With an activity chosen, "Editieren" writes into a selected data row only: neither into the
// header (no row selected) nor into the empty input row.
TEST_F(TableEditingTest, EditingWithoutADataRowSelectedChangesNoRow) {
    addActivity("Sitzen", "30");
    chooseActivity("Stehen");
    setDuration("45", minuten);
    const auto wholeGrid = [this] {
        QStringList all;
        for (int r = 0; r < form->werte->RowCount(); ++r)
            all << row(r).join(QLatin1Char('|'));
        return all;
    };
    const QStringList before = wholeGrid();
    for (const int selected : {0, 2}) {
        SCOPED_TRACE(selected == 0 ? "no row selected" : "the input row selected");
        form->werte->clearSelection();
        if (selected != 0)
            form->werte->selectRow(selected);
        ASSERT_EQ(form->werte->selectedRow(), selected);
        click(form->editieren);
        EXPECT_EQ(wholeGrid(), before);
    }
}

TEST_F(TableEditingTest, CompletingTheDayWithSleep) {
    struct Case {
        const char* name;
        std::vector<const char*> minutes;
        QStringList expectedLastRows;
    };
    const Case cases[] = {
        {"empty table", {}, {"Schlafen|0,0|1440|0,0", "|||"}},
        {"part of the day", {"600", "240"}, {"Schlafen|0,0|600|0,0", "|||"}},
        {"a full day", {"1000", "440"}, {"Schlafen|0,0|0|0,0", "|||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(form->Button1);
        for (const char* minutes : c.minutes)
            addActivity("Sitzen", minutes);
        click(form->vervollstaendigen);
        EXPECT_EQ(rows().mid(rows().size() - 2), c.expectedLastRows);
    }
    click(form->vervollstaendigen);
    EXPECT_EQ(rows().mid(rows().size() - 3),
              QStringList({"Schlafen|0,0|0|0,0", "Schlafen|0,0|0|0,0", "|||"}));
}

TEST_F(TableEditingTest, MoreThanADayIsRefusedWithAMessage) {
    addActivity("Sitzen", "1000");
    addActivity("Stehen", "500");
    const QStringList before = rows();
    ShownMessage shown;
    const NextModalOf<QMessageBox> box(
        [&shown](QMessageBox* message) {
            shown = shownMessage(*message);
            message->buttons().front()->click();
        },
        nullptr, ModalReady::Shown);
    click(form->vervollstaendigen);
    EXPECT_EQ(
        QStringList({shown.title, shown.text}),
        QStringList({"Fehler", "Fehler: 1500 Minuten angegeben, der Tag hat nur 1440 Minuten."}));
    EXPECT_EQ(rows(), before);
}

// Durations in the millions of hours give minutes that the duration field cannot take back, and
// a few of them add up beyond 64 bits: each is a German error, and the table stays as it is.
TEST_F(TableEditingTest, MinutesBeyondTheIntegerRangesAreRefusedWithAnError) {
    addActivity("Sitzen", "50000000", stunden);
    EXPECT_EQ(rows().at(0), "Sitzen|1,0|3000000000|3600000000,0");
    EXPECT_EQ(errors, std::vector<std::string>{"'3000000000' ist kein gültiger Integerwert"});
    EXPECT_EQ(form->dauer->text(), "50000000") << "the field keeps what it held";

    click(form->Button1);
    errors.clear();
    addActivity("Sitzen", "80000000000000000", stunden);
    addActivity("Sitzen", "80000000000000000", stunden);
    ASSERT_EQ(errors.size(), 2u);
    const QStringList before = rows();
    click(form->vervollstaendigen);
    EXPECT_EQ(errors.back(), "Fehler bei Bereichsprüfung");
    EXPECT_EQ(rows(), before);
}

TEST_F(TableEditingTest, SleepRowUsesTheRegionalSeparator) {
    platform::setRegionalSettings(platform::englishSettings);
    click(form->vervollstaendigen);
    EXPECT_EQ(rows().front(), "Schlafen|0.0|1440|0.0");
}

TEST_F(TableEditingTest, DeletingRemovesTheTopRowOfTheSelection) {
    addActivity("Sitzen", "10");
    addActivity("Stehen", "20");
    addActivity("Knien", "30");
    selectRows(2, 3);
    click(form->loeschen);
    EXPECT_EQ(rows(), QStringList({"Sitzen|1,0|10|12,0", "Knien|1,5|30|54,0", "|||"}));

    form->werte->selectRow(form->werte->RowCount() - 1);
    click(form->loeschen);
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(TableEditingTest, ClearingLeavesHeaderAndOneEmptyRow) {
    addActivity("Sitzen", "10");
    addActivity("Stehen", "20");
    click(form->Button1);
    EXPECT_EQ(form->werte->RowCount(), 2);
    EXPECT_EQ(rows(), QStringList({"|||"}));
    addActivity("Knien", "30");
    EXPECT_EQ(rows(), QStringList({"Knien|1,5|30|54,0", "|||"}));
    EXPECT_EQ(row(0).front(), "Tätigkeit");
}

TEST_F(TableEditingTest, SelectingARowLoadsItIntoTheInputs) {
    addActivity("Schreiben", "45");
    form->taetigkeit->setCurrentIndex(22); // the second "Schreiben" of the list
    setDuration("20", minuten);
    click(form->anfuegen);
    ASSERT_EQ(rows().at(1), "Schreiben|2,1|20|50,4");
    setDuration("2", stunden);
    form->taetigkeit->setCurrentIndex(-1);

    clickRow(2);
    EXPECT_EQ(form->taetigkeit->currentIndex(), 6) << "a name that occurs twice finds the first";
    EXPECT_EQ(form->dauer->text(), "20");
    EXPECT_EQ(form->dauerwahl->ItemIndex(), minuten);

    click(form->editieren);
    EXPECT_EQ(rows().at(1), "Schreiben|2,6|20|62,4") << "the edit writes the first entry's values";

    QTest::keyClick(form->werte, Qt::Key_Up);
    EXPECT_EQ(form->werte->selectedRow(), 1);
    EXPECT_EQ(form->dauer->text(), "45");
}

TEST_F(TableEditingTest, PalModeAddsALevelAndLoadsRowsAsFactors) {
    switchToPal(true);
    form->palwert->setText(QStringLiteral("3,0"));
    pickPalLevel(1);
    EXPECT_EQ(form->palwert->text(), "1,4") << "the level's factor replaces the one typed";
    form->palwert->setText(QStringLiteral("1,44")); // the user refines the factor
    click(form->anfuegen);
    EXPECT_EQ(rows(), QStringList({"Fast ausschließlich sitzend|1,8|1440|3052,1", "|||"}));
    EXPECT_EQ(form->palwert->text(), "1,4") << "the added row is loaded back as its factor";

    switchToPal(false);
    addActivity("Laufen 12 km/h", "50"); // 39.6 x 50 x 72 / 60 = 2376 kJ
    switchToPal(true);
    pickPalLevel(4);
    EXPECT_EQ(form->palwert->text(), "2,0");
    clickRow(2);
    EXPECT_EQ(form->palwert->text(), "1,3") << "2376 kJ of 6936,5 kJ is 0,3 of the basal rate";
    EXPECT_EQ(form->palstufe->currentIndex(), -1) << "no level of that name";

    clickRow(3); // the input row
    EXPECT_EQ(form->palwert->text(), "1,3");

    switchToPal(false);
    clickRow(1);
    EXPECT_EQ(form->taetigkeit->currentIndex(), -1);
    EXPECT_EQ(form->dauer->Value(), 1440);
    EXPECT_EQ(form->dauer->text(), "1.440") << "the field groups thousands";
}

TEST_F(TableEditingTest, SwitchingModesEnablesTheirControlsAndKeepsTheTable) {
    addActivity("Sitzen", "10");
    const QStringList before = rows();
    QWidget* palControls[] = {form->palwert, form->palstufe, form->Label6, form->Label7};
    QWidget* activityControls[] = {form->taetigkeit,        form->dauer,  form->dauerwahl,
                                   form->vervollstaendigen, form->Label4, form->Label5};
    for (const bool on : {true, false}) {
        switchToPal(on);
        for (QWidget* control : palControls)
            EXPECT_EQ(control->isEnabled(), on) << control->objectName().toStdString();
        for (QWidget* control : activityControls)
            EXPECT_EQ(control->isEnabled(), !on) << control->objectName().toStdString();
        for (QWidget* control :
             {static_cast<QWidget*>(form->anfuegen), static_cast<QWidget*>(form->editieren),
              static_cast<QWidget*>(form->loeschen), static_cast<QWidget*>(form->Button1)})
            EXPECT_TRUE(control->isEnabled());
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(TableEditingTest, ABasalRateThatCannotBeComputedWritesNothing) {
    switchToPal(true);
    pickPalLevel(2);
    form->gewicht->setText(QStringLiteral("0"));
    click(form->anfuegen);
    EXPECT_EQ(errors, std::vector<std::string>{"Gleitkommadivision durch Null"});
    EXPECT_EQ(rows(), QStringList({"|||"}));
}

TEST_F(TableEditingTest, TheReportCoversTheBuiltDay) {
    addActivity("Gehen 4 km/h", "60");
    addActivity("Sitzen", "8", stunden);
    click(form->vervollstaendigen);
    click(form->berechnen);
    ASSERT_TRUE(errors.empty());
    const QStringList expected{
        "Grundumsatz",
        "",
        "Grundumsatz: 6937 kJ (1657 kcal)",
        "",
        "Leistungsumsatz - Tätigkeiten",
        "",
        "Gehen 4 km/h (60 Min) mit einem Energiebedarf von 1051,2 kJ (251,1 kcal)",
        "Sitzen (480 Min) mit einem Energiebedarf von 576,0 kJ (137,6 kcal)",
        "Schlafen (900 Min) mit einem Energiebedarf von 0,0 kJ (0,0 kcal)",
        "Leistungsumsatz: 1627,2 kJ (388,7 kcal)",
        "Entspricht einem durchschnittlichen PAL-Wert von 1,2",
        "Grundumsatz+Leistungsumsatz: 8563,7 kJ (2045,4 kcal)",
        "Postprandiale Thermogenese: 513,8 kJ (122,7 kcal)",
        "Gesamtumsatz: 9077,6 kJ (2168,1 kcal)",
        "Ihr Bodymassindex BMI: 23,5",
        "Einstufung: Normalgewicht ",
    };
    EXPECT_EQ(reportLines(), expected);
}

// A text typed into the mode's choice box selects the item of exactly that name, or none; with
// none selected, adding and editing change nothing, whatever the text says.
enum class TextEdit { OtherText, EmptiedText, ExactItemName };
enum class Command { Anfuegen, Editieren };

using TypedChoiceParam = std::tuple<TextEdit, Command, bool>;

struct TypedChoiceCase {
    explicit TypedChoiceCase(const TypedChoiceParam& param)
        : edit(std::get<0>(param)), command(std::get<1>(param)), palMode(std::get<2>(param)) {}
    TextEdit edit;
    Command command;
    bool palMode;
};

std::string caseName(const ::testing::TestParamInfo<TypedChoiceParam>& info) {
    static const char* const edits[] = {"OtherText", "EmptiedText", "ExactItemName"};
    const TypedChoiceCase test(info.param);
    return std::string(edits[static_cast<int>(test.edit)]) +
           (test.command == Command::Anfuegen ? "_Anfuegen" : "_Editieren") +
           (test.palMode ? "_PalMode" : "_ActivityMode");
}

class TypedChoiceTest : public TableEditingTest,
                        public ::testing::WithParamInterface<TypedChoiceParam> {
protected:
    TypedChoiceCase testCase() const { return TypedChoiceCase(GetParam()); }
    TComboBox* choice() const { return testCase().palMode ? form->palstufe : form->taetigkeit; }
    // Picks an item from the list and adds its row, as the user would.
    void addChosen(int index) {
        if (testCase().palMode) {
            pickPalLevel(index);
        } else {
            form->taetigkeit->setCurrentIndex(index);
            form->dauer->setText(QStringLiteral("60"));
        }
        click(form->anfuegen);
    }
    void typeIntoChoice(const QString& text) {
        QLineEdit* edit = choice()->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
};

TEST_P(TypedChoiceTest, OnlyAnItemsExactNameSelectsIt) {
    const TypedChoiceCase test = testCase();
    switchToPal(test.palMode);
    const int first = test.palMode ? 0 : form->taetigkeit->findText(QStringLiteral("Sitzen"));
    const int other =
        test.palMode ? 4 : form->taetigkeit->findText(QStringLiteral("Laufen 12 km/h"));
    // The row the other item gives when it is picked from the list.
    addChosen(other);
    const QString otherRow = rows().front();
    click(form->Button1);

    addChosen(first);
    const QStringList before = rows();
    const QString typed = test.edit == TextEdit::OtherText     ? QStringLiteral("Meine Arbeit")
                          : test.edit == TextEdit::EmptiedText ? QString()
                                                               : choice()->itemText(other);
    typeIntoChoice(typed);

    EXPECT_EQ(choice()->currentText(), typed) << "the typed text stays";
    const bool selects = test.edit == TextEdit::ExactItemName;
    EXPECT_EQ(choice()->currentIndex(), selects ? other : -1);
    if (test.command == Command::Anfuegen) {
        click(form->anfuegen);
        EXPECT_EQ(rows(), selects ? QStringList({before.front(), otherRow, "|||"}) : before);
    } else {
        form->werte->selectRow(1);
        click(form->editieren);
        EXPECT_EQ(rows(), selects ? QStringList({otherRow, "|||"}) : before);
    }
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EditsCommandsModes, TypedChoiceTest,
    ::testing::Combine(::testing::Values(TextEdit::OtherText, TextEdit::EmptiedText,
                                         TextEdit::ExactItemName),
                       ::testing::Values(Command::Anfuegen, Command::Editieren), ::testing::Bool()),
    caseName);

TEST_F(TableEditingTest, TypingCompletesOnlyAnItemOfTheSameCase) {
    QLineEdit* edit = form->taetigkeit->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Sitz"));
    EXPECT_EQ(form->taetigkeit->currentText(), "Sitzen") << "completed as the list has it";
    EXPECT_EQ(form->taetigkeit->currentIndex(), form->taetigkeit->findText("Sitzen"));
    QTest::keyClick(edit, Qt::Key_Backspace); // takes the completed part away
    EXPECT_EQ(form->taetigkeit->currentText(), "Sitz");
    EXPECT_EQ(form->taetigkeit->currentIndex(), -1);

    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("sitzen"));
    EXPECT_EQ(form->taetigkeit->currentText(), "sitzen");
    EXPECT_EQ(form->taetigkeit->currentIndex(), -1);
    click(form->anfuegen);
    EXPECT_EQ(rows(), QStringList({"|||"}));
}

// The table loads a row only when the user selects one; the handlers act on the highlighted row
// alone.
TEST_F(TableEditingTest, FocusEnteringTheTableIsNoSelection) {
    addActivity("Sitzen", "30");
    addActivity("Stehen", "20");
    form->dauer->setText(QStringLiteral("99"));
    form->hilfe->setFocus();
    QTest::keyClick(form->hilfe, Qt::Key_Tab);
    ASSERT_TRUE(form->werte->hasFocus());
    EXPECT_EQ(form->dauer->text(), "99") << "what the user typed stays";
    EXPECT_EQ(form->werte->selectedRow(), 0);

    const QStringList before = rows();
    click(form->loeschen);
    click(form->editieren);
    EXPECT_EQ(rows(), before);

    clickRow(1); // the row the focus made current, now really selected
    EXPECT_EQ(form->werte->selectedRow(), 1);
    EXPECT_EQ(form->dauer->text(), "30");
    QTest::keyClick(form->werte, Qt::Key_Down);
    EXPECT_EQ(form->werte->selectedRow(), 2);
    EXPECT_EQ(form->dauer->text(), "20");
}

TEST_F(TableEditingTest, AClickBelowTheRowsLeavesNoRowToDeleteOrEdit) {
    addActivity("Sitzen", "30");
    clickRow(1);
    ASSERT_EQ(form->werte->selectedRow(), 1);
    const QRect last =
        form->werte->visualRect(form->werte->model()->index(form->werte->rowCount() - 1, 0));
    QTest::mouseClick(form->werte->viewport(), Qt::LeftButton, {},
                      QPoint(last.center().x(), last.bottom() + 20));
    EXPECT_EQ(form->werte->selectedRow(), 0);

    chooseActivity("Stehen");
    click(form->editieren);
    click(form->loeschen);
    EXPECT_EQ(rows(), QStringList({"Sitzen|1,0|30|36,0", "|||"}));
}

TEST_F(TableEditingTest, ARowThatCannotBeLoadedKeepsTheSelectionWhereItWas) {
    addActivity("Sitzen", "30");
    addActivity("Stehen", "20");
    clickRow(1);
    switchToPal(true);
    form->gewicht->setText(QStringLiteral("0"));

    clickRow(2);
    EXPECT_EQ(errors, std::vector<std::string>{"Gleitkommadivision durch Null"});
    EXPECT_EQ(form->werte->selectedRow(), 1);
    EXPECT_EQ(form->werte->currentRow(), 0);

    form->werte->setFocus();
    QTest::keyClick(form->werte, Qt::Key_Down);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(form->werte->selectedRow(), 1);
}

TEST_F(TableEditingTest, TheUserCannotDragTheColumnWidths) {
    QHeaderView* header = form->werte->horizontalHeader();
    const int width = header->sectionSize(0);
    const QPoint border(header->sectionViewportPosition(0) + width - 1, header->height() / 2);
    const auto send = [header](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, held, {});
        QApplication::sendEvent(header->viewport(), &event);
    };
    send(QEvent::MouseButtonPress, border, Qt::LeftButton);
    send(QEvent::MouseMove, border + QPoint(60, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, border + QPoint(60, 0), Qt::NoButton);
    EXPECT_EQ(header->sectionSize(0), width);
}

} // namespace
