// The main window's values between runs: the file a first end writes, what the next start shows,
// the backup taking over a damaged file, and files that cannot be read or written.
#include "../mainwindow/mainwindowfixture.h"

#include "fileerrors.h"
#include "filesizelimit.h"
#include "initext.h"
#include "mainformsettings.h"

#include "app/startup.h"
#include "settings/formpos.h"

#include <QRadioButton>

#include <functional>

namespace {

namespace fs = std::filesystem;

const std::string eighteenLines = mainFormSettings();

// A complete file whose main window section holds only the given line.
std::string fileWith(std::string_view line) {
    return iniText(
        {"[Brennwerkmainform]", "SektionVorhanden=1", line, "", "[Check]", "WroteSuccesful=1", ""});
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class MainFormStateTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        initSettingsFile();
        fs::remove_all(settingsFile());
        fs::remove_all(backupFile());
    }

    static const fs::path& settingsFile() { return SettingsFile(); }
    static fs::path backupFile() { return backupFileOf(SettingsFile()); }

    // The user replaces a field's text by typing.
    static void typeInto(QLineEdit* field, const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
    }
    static void clickOn(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    static QAbstractButton* item(TRadioGroup* group, const char* caption) {
        return group->findChild<QRadioButton*>(QString::fromUtf8(caption));
    }

    // Enabled exactly in PAL mode, and exactly in activity mode.
    std::vector<QWidget*> palControls() const {
        return {form->palwert, form->palstufe, form->Label6, form->Label7};
    }
    std::vector<QWidget*> activityControls() const {
        return {form->taetigkeit,        form->dauer,  form->dauerwahl,
                form->vervollstaendigen, form->Label4, form->Label5};
    }
    void expectChoicesWithoutSelection() const {
        for (QComboBox* choice : {form->taetigkeit, form->palstufe}) {
            SCOPED_TRACE(choice->objectName().toStdString());
            EXPECT_EQ(choice->currentIndex(), -1);
            EXPECT_EQ(choice->currentText(), "");
        }
        EXPECT_EQ(form->taetigkeit->count(), 45);
        EXPECT_EQ(form->palstufe->count(), 7);
    }
};

TEST_F(MainFormStateTest, TheFirstNormalEndWritesTheEighteenLines) {
    createWindows();
    form.reset();
    EXPECT_EQ(readBytes(settingsFile()), eighteenLines);
    EXPECT_FALSE(fs::exists(backupFile()));
    EXPECT_TRUE(errors.empty());
}

// The day files add two buttons, and nothing to the file of a user who never opens or saves one.
TEST_F(MainFormStateTest, AUserWhoNeverOpensOrSavesADayKeepsTheEighteenLines) {
    createWindows();
    form->show();
    typeInto(form->gewicht, "80");
    form->taetigkeit->setCurrentIndex(9); // "Gehen 4 km/h"
    clickOn(form->anfuegen);
    clickOn(form->berechnen);
    form.reset();
    EXPECT_EQ(
        readBytes(settingsFile()),
        mainFormSettings({.gewicht = "80", .taetigkeit = "Gehen 4 km/h", .taetigkeitI = "9"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormStateTest, TheValuesLeftInTheWindowAreThereAtTheNextStart) {
    startup::initialiseUnits();
    platform::setRegionalSettings(platform::germanSettings);
    {
        startup::Windows firstRun = startup::createWindows();
        TBrennwerkmainform& window = *firstRun.mainForm;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        typeInto(window.gewicht, "80");
        typeInto(window.groesse, "182");
        typeInto(window.alter, "41");
        typeInto(window.dauer, "1,5");
        typeInto(window.palwert, "1,7");
        clickOn(item(window.geschlecht, "Mann"));
        clickOn(item(window.dauerwahl, "Stunden"));
        clickOn(window.usepal);
        window.taetigkeit->setCurrentIndex(3);
        window.close();
    }
    const std::string saved = readBytes(settingsFile());
    EXPECT_EQ(saved, iniText({"[Brennwerkmainform]", "SektionVorhanden=1", "gewicht=80",
                              "groesse=182", "alter=41", "dauerwahl=1", "dauer=1,5", "geschlecht=0",
                              "taetigkeit=Sitzen", "taetigkeitI=3", "palwert=1,7", "palstufe=",
                              "palstufeI=-1", "usepal=1", "", "[Check]", "WroteSuccesful=1", ""}));

    startup::Windows secondRun = startup::createWindows();
    form = std::move(secondRun.mainForm);
    EXPECT_EQ(form->gewicht->text(), "80");
    EXPECT_EQ(form->groesse->text(), "182");
    EXPECT_EQ(form->alter->text(), "41");
    // The duration comes back as 1.5 although the field shows 0 decimals.
    EXPECT_EQ(form->dauer->text(), "1,5");
    EXPECT_EQ(form->dauer->Value(), static_cast<EditReal>(1.5));
    EXPECT_EQ(form->palwert->text(), "1,7");
    EXPECT_EQ(form->palwert->Value(), static_cast<EditReal>(1.7L));
    EXPECT_EQ(form->geschlecht->ItemIndex(), 0);
    EXPECT_EQ(form->dauerwahl->ItemIndex(), 1);
    EXPECT_TRUE(form->usepal->isChecked());
    expectChoicesWithoutSelection();
    EXPECT_EQ(readBytes(backupFile()), saved);
    EXPECT_EQ(readBytes(settingsFile()), saved);
    EXPECT_TRUE(errors.empty());
}

// A field shows a saved number exactly, not rounded to its decimals (the weight's 0, the PAL
// value's 1): "Berechnen" computes with it, and the next end writes it as it was.
TEST_F(MainFormStateTest, ASavedDecimalComesBackExactlyAndIsSavedUnchanged) {
    const std::string saved = mainFormSettings({.gewicht = "72,5", .palwert = "1,75"});
    writeBytes(settingsFile(), saved);
    createWindows();
    form->show();
    EXPECT_EQ(form->gewicht->text(), "72,5");
    EXPECT_EQ(form->gewicht->Value(), static_cast<EditReal>(72.5));
    EXPECT_EQ(form->palwert->text(), "1,75");
    EXPECT_EQ(form->palwert->Value(), static_cast<EditReal>(1.75L));
    clickOn(form->berechnen);
    // 72.5 kg at 1.75 m; 73 kg would give 23,8.
    EXPECT_TRUE(reportLines().contains("Ihr Bodymassindex BMI: 23,7"))
        << reportLines().join('|').toStdString();
    form.reset();
    EXPECT_EQ(readBytes(settingsFile()), saved);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormStateTest, ASavedCheckedUsepalSetsPalModeBeforeTheWindowShows) {
    writeBytes(settingsFile(), replaced(eighteenLines, "usepal=0", "usepal=1"));
    createWindows();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->usepal->isChecked());
    for (QWidget* control : palControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    for (QWidget* control : activityControls())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(MainFormStateTest, ASavedUncheckedUsepalLeavesEveryControlEnabled) {
    writeBytes(settingsFile(), eighteenLines);
    createWindows();
    EXPECT_FALSE(form->usepal->isChecked());
    for (QWidget* control : palControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    for (QWidget* control : activityControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

struct ValueCase {
    const char* line;
    platform::RegionalSettings settings;
    std::function<QString(const TBrennwerkmainform&)> shown;
    const char* expected;
};

QString itemIndex(const TRadioGroup* group) {
    return QString::number(group->ItemIndex());
}
QString valueOf(const TEnhancedEdit* field) {
    return field->text() + " " + QString::number(static_cast<double>(field->Value()));
}
QString choiceOf(const QComboBox* choice) {
    return choice->currentText() + " " + QString::number(choice->currentIndex());
}

TEST_F(MainFormStateTest, SavedValuesComeBackByTheRulesOfTheirControls) {
    const auto german = platform::germanSettings;
    const auto english = platform::englishSettings;
    const ValueCase cases[] = {
        {"geschlecht=7", german, [](auto& f) { return itemIndex(f.geschlecht); }, "1"},
        {"geschlecht=-5", german, [](auto& f) { return itemIndex(f.geschlecht); }, "-1"},
        {"dauerwahl=1", german, [](auto& f) { return itemIndex(f.dauerwahl); }, "1"},
        {"gewicht=abc", german, [](auto& f) { return valueOf(f.gewicht); }, "72 72"},
        {"gewicht=1234,4", german, [](auto& f) { return valueOf(f.gewicht); }, "1234,4 1234.4"},
        {"palwert=1,7", german, [](auto& f) { return valueOf(f.palwert); }, "1,7 1.7"},
        {"palwert=1.7", german, [](auto& f) { return valueOf(f.palwert); }, "1,4 1.4"},
        {"palwert=1,7", english, [](auto& f) { return valueOf(f.palwert); }, "1.4 1.4"},
        {"palwert=1.7", english, [](auto& f) { return valueOf(f.palwert); }, "1.7 1.7"},
        {"taetigkeitI=3\r\ntaetigkeit=Sitzen", german,
         [](auto& f) { return choiceOf(f.taetigkeit); }, " -1"},
        {"palstufeI=2\r\npalstufe=Sitzend", german, [](auto& f) { return choiceOf(f.palstufe); },
         " -1"},
    };
    for (const ValueCase& example : cases) {
        SCOPED_TRACE(example.line);
        platform::setRegionalSettings(example.settings);
        writeBytes(settingsFile(), fileWith(example.line));
        createWindows();
        EXPECT_EQ(example.shown(*form), example.expected);
        form.reset();
    }
    EXPECT_TRUE(errors.empty());
}

// A file without a radio group's key leaves its selection as it is, also when that is not the
// first item (the sex shows "Frau" from the start; the duration's unit is set to "Stunden" first).
TEST_F(MainFormStateTest, ARadioGroupWithoutItsKeyKeepsItsSelection) {
    struct MissingKey {
        const char* line;
        TRadioGroup* TBrennwerkmainform::*group;
    };
    const MissingKey cases[] = {{"geschlecht=1\r\n", &TBrennwerkmainform::geschlecht},
                                {"dauerwahl=0\r\n", &TBrennwerkmainform::dauerwahl}};
    for (const MissingKey& missing : cases) {
        SCOPED_TRACE(missing.line);
        writeBytes(settingsFile(), replaced(eighteenLines, missing.line, ""));
        createWindows();
        TRadioGroup* group = (*form).*missing.group;
        group->setItemIndex(1);
        EXPECT_TRUE(RestoreFormState(*form));
        EXPECT_EQ(group->ItemIndex(), 1);
        form.reset();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormStateTest, ADamagedSettingsFileIsReplacedByTheBackupAtStart) {
    const std::string backedUp = replaced(eighteenLines, "gewicht=72", "gewicht=90");
    const std::string laterEndWithoutMark =
        replaced(replaced(backedUp, "gewicht=90", "gewicht=50"), "WroteSuccesful=1\r\n", "");
    for (const std::string& damaged : {std::string(), laterEndWithoutMark}) {
        writeBytes(backupFile(), backedUp);
        writeBytes(settingsFile(), damaged);
        createWindows();
        EXPECT_EQ(form->gewicht->text(), "90");
        EXPECT_EQ(readBytes(settingsFile()), backedUp);
        form.reset();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormStateTest, AnUnreadableSettingsFileIsReportedAndTheProgramGoesOn) {
    fs::create_directory(settingsFile());
    const std::string message = readFailure(settingsFile(), folderAsFileReason);
    createWindows();
    EXPECT_EQ(errors, std::vector<std::string>{message});
    // The window's set-up ends where the error came: no header, no choices.
    EXPECT_EQ(form->werte->Cells(0, 0), "");
    EXPECT_EQ(form->taetigkeit->count(), 0);
    EXPECT_EQ(form->gewicht->text(), "72");
    ASSERT_NE(ergebnis, nullptr);
    // A value the user typed is saved at the end, which fails the same way (without it the end
    // leaves the file that was not read alone).
    form->gewicht->setText(QStringLiteral("95"));
    form.reset();
    EXPECT_EQ(errors, std::vector<std::string>(2, message));
}

TEST_F(MainFormStateTest, ASaveThatFailsAtTheEndIsReportedAndTheOldFileStays) {
#ifdef _WIN32
    GTEST_SKIP() << fileSizeLimitMissing;
#else
    writeBytes(settingsFile(), eighteenLines);
    createWindows();
    typeInto(form->gewicht, "95");
    {
        const FileSizeLimit fullDisk(64);
        form.reset();
    }
    EXPECT_EQ(errors,
              std::vector<std::string>{writeFailure(settingsFile(), "Die Datei ist zu groß")});
    EXPECT_EQ(readBytes(settingsFile()), eighteenLines);
#endif
}

} // namespace
