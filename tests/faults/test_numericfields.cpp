// Every numeric field given text that is no sensible number (empty, letters, 1E308, negative,
// zero) before "Anfügen", "Editieren" and "Berechnen", in both modes: a German error or a
// sensible row and report, never a crash or a hang; and the program goes on.
#include "faultfixture.h"

#include <set>

namespace {

bool isGermanCalculationError(const std::string& message) {
    static const std::set<std::string> floatingPointErrors = {
        "Gleitkommadivision durch Null", "Ungültige Gleitkommaoperation", "Gleitkommaüberlauf"};
    const bool conversionError =
        message.starts_with("'") && (message.ends_with("' ist kein gültiger Gleitkommawert") ||
                                     message.ends_with("' ist kein gültiger Integerwert"));
    return floatingPointErrors.contains(message) || conversionError;
}

// A number shown to the user is a number: no infinity, no NaN in any spelling.
bool showsANumberOrText(const QString& text) {
    return !text.contains(QStringLiteral("inf"), Qt::CaseInsensitive) &&
           !text.contains(QStringLiteral("nan"), Qt::CaseInsensitive);
}

struct Field {
    const char* name;
    TEnhancedEdit* TBrennwerkmainform::*edit;
    const char* designText;
};

const Field fields[] = {
    {"gewicht", &TBrennwerkmainform::gewicht, "72"},
    {"groesse", &TBrennwerkmainform::groesse, "175"},
    {"alter", &TBrennwerkmainform::alter, "25"},
    {"dauer", &TBrennwerkmainform::dauer, "60"},
    {"palwert", &TBrennwerkmainform::palwert, "1,4"},
};

const char* const unfitTexts[] = {"", "abc", "1E308", "-1E308", "-5", "0"};

class NumericFieldFaultTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        createWindows();
    }

    TEnhancedEdit& fieldOf(const Field& field) const { return *(form.get()->*field.edit); }

    // An activity row stands in the table, for "Editieren" to replace.
    void prepareTable() {
        form->taetigkeit->setCurrentIndex(9);
        QTest::mouseClick(form->anfuegen, Qt::LeftButton);
        ASSERT_EQ(form->werte->RowCount(), 3);
    }

    void switchToPal() {
        QTest::mouseClick(form->usepal, Qt::LeftButton, {}, QPoint(4, form->usepal->height() / 2));
        ASSERT_TRUE(form->usepal->isChecked());
        form->palstufe->setCurrentIndex(2);
        ASSERT_EQ(form->palstufe->currentIndex(), 2);
    }

    // Presses the button; whatever it reports must be a German calculation error, and whatever
    // stands in the table and the report afterwards must be numbers.
    void press(QPushButton* button) {
        const std::size_t errorsBefore = errors.size();
        ergebnis->hide();
        QTest::mouseClick(button, Qt::LeftButton);
        for (std::size_t i = errorsBefore; i < errors.size(); ++i)
            EXPECT_TRUE(isGermanCalculationError(errors[i])) << errors[i];
        for (int row = 1; row < form->werte->RowCount(); ++row)
            EXPECT_TRUE(showsANumberOrText(this->row(row).join(QLatin1Char('|'))))
                << this->row(row).join(QLatin1Char('|')).toStdString();
        const bool calculated = button == form->berechnen && errors.size() == errorsBefore;
        if (calculated) {
            EXPECT_TRUE(ergebnis->isVisible());
            for (const QString& line : reportLines())
                EXPECT_TRUE(showsANumberOrText(line)) << line.toStdString();
        }
    }

    // Adding loads the new row back into the inputs, so the text goes in again before each press.
    void pressAllThree(const Field& field, const char* text) {
        for (QPushButton* button : {form->anfuegen, form->editieren, form->berechnen}) {
            form->werte->selectRow(1);
            fieldOf(field).setText(QString::fromUtf8(text));
            press(button);
        }
    }

    void resetInputs() {
        for (const Field& field : fields)
            fieldOf(field).setText(QString::fromUtf8(field.designText));
    }
};

TEST_F(NumericFieldFaultTest, UnfitNumbersGiveGermanErrorsOrSensibleResults) {
    for (const Field& field : fields) {
        for (const char* text : unfitTexts) {
            SCOPED_TRACE(std::string(field.name) + " = \"" + text + "\"");
            resetInputs();
            prepareTable();
            pressAllThree(field, text);
            switchToPal();
            pressAllThree(field, text);

            // Back to sensible inputs, the program calculates as before.
            resetInputs();
            QTest::mouseClick(form->usepal, Qt::LeftButton, {},
                              QPoint(4, form->usepal->height() / 2));
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            expectTheProgramCalculates();
            EXPECT_EQ(reportLines().value(2), "Grundumsatz: 6937 kJ (1657 kcal)");
        }
    }
}

} // namespace
