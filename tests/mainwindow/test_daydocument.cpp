// The day as a document, through the real main window: the question when the window closes with
// rows not saved (its three answers, Enter and Escape), none for an empty or saved table; the
// question before an open, whose Enter keeps the rows; the title after an open, a change, a save
// and Ctrl+S, which saves to the open file without a dialog; the save dialog's proposal; the
// result window after an open; the recovery copy while rows are not saved, and its failed write
// told once; a row no day file keeps, refused at the save and kept in the table.
#include "filedialogs.h"
#include "mainwindowfixture.h"
#include "nextmodal.h"

#include "model/dayfile.h"
#include "model/recoverycopy.h"
#include "platform/atomicfile.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

const QString caption = QStringLiteral("Brennwerkplaner");

class DayDocumentTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); // the tests answer Qt's dialog
        createWindows();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        answering.clear();
        MainWindowTest::TearDown();
    }

    template <class Dialog> void whenOpen(std::function<void(Dialog*)> answer) {
        answering.push_back(
            std::make_shared<NextModalOf<Dialog>>(std::move(answer), nullptr, ModalReady::Shown));
    }
    // The next message box: what it showed, then the user's key or the button of that caption.
    void answerBox(const QString& answer, ShownMessage* shown) {
        whenOpen<QMessageBox>([answer, shown](QMessageBox* box) {
            *shown = shownMessage(*box);
            if (answer == QLatin1String("Enter"))
                return QTest::keyClick(box, Qt::Key_Return);
            if (answer == QLatin1String("Escape"))
                return QTest::keyClick(box, Qt::Key_Escape);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer)
                    return button->click();
            ADD_FAILURE() << "no button " << answer.toStdString();
            box->reject();
        });
    }
    // The save dialog: what it proposed, then the user types `file` (or cancels, when empty).
    void answerSaveDialog(const QString& file, QString* proposed = nullptr) {
        whenOpen<QFileDialog>([file, proposed](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            if (proposed)
                *proposed = QDir(dialog->directory()).filePath(name->text());
            if (file.isEmpty())
                return dialog->reject();
            chooseFile(dialog, file);
        });
    }
    void answerOpenDialog(const QString& file) {
        whenOpen<QFileDialog>([file](QFileDialog* dialog) { chooseFile(dialog, file); });
    }

    // "Ergänzen" on an empty table writes one row: the rest of the day asleep.
    void addRow() {
        const int rows = form->werte->RowCount();
        form->taetigkeit->setCurrentIndex(form->taetigkeit->findText(QStringLiteral("Bügeln")));
        form->dauer->setText(QStringLiteral("30"));
        QTest::mouseClick(form->anfuegen, Qt::LeftButton);
        ASSERT_EQ(form->werte->RowCount(), rows + 1);
    }
    void saveWithDialog(const QString& file) {
        answerSaveDialog(file);
        QTest::mouseClick(form->tagspeichern, Qt::LeftButton);
    }
    void pressCtrl(Qt::Key key) {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->groesse->setFocus();
        QTest::keyClick(form->groesse, key, Qt::ControlModifier);
    }
    bool titleIs(const QString& title) {
        return QTest::qWaitFor([&] { return form->windowTitle() == title; }, 5000);
    }
    int dataRowCount() const { return form->werte->RowCount() - 2; }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    std::size_t rowsIn(const QString& file) const {
        return readDayFile(platform::pathFromUtf8(file.toStdString())).rows.size();
    }
    // The window's recovery copy: the one in the settings folder (its number is the first that
    // no window of this test program has held yet).
    static fs::path recoveryCopy() {
        const std::vector<int> copies = recoveryCopiesIn(platform::SettingsFolder());
        return platform::SettingsFolder() / recoveryFileName(copies.empty() ? 0 : copies.front());
    }

    QTemporaryDir folder;
    std::vector<std::shared_ptr<void>> answering;
};

// In the order of QStringList::sort().
const QStringList endAnswers = {QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                QStringLiteral("Abbrechen")};

TEST_F(DayDocumentTest, ClosingWithRowsNotSavedAsksAndOnlyJaAndNeinEnd) {
    struct Case {
        const char* answer;
        const char* savedAs; // typed into the save dialog after "&Ja"; "" cancels it
        bool ends;
    };
    const Case cases[] = {
        {"Enter", "", false},
        {"Escape", "", false},
        {"Abbrechen", "", false},
        {"&Nein", "", true},
        {"&Ja", "Montag.brennwerk", true},
        {"&Ja", "", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.answer) + " " + test.savedAs);
        TearDown();
        SetUp();
        addRow();
        ShownMessage question;
        answerBox(QString::fromUtf8(test.answer), &question);
        const bool saving = QString::fromUtf8(test.answer) == QLatin1String("&Ja");
        const QString file = *test.savedAs ? path(test.savedAs) : QString();
        if (saving)
            answerSaveDialog(file);
        EXPECT_EQ(form->close(), test.ends);
        EXPECT_EQ(question.title, QStringLiteral("Bestätigen"));
        EXPECT_EQ(question.text, QStringLiteral("Die Tabelle enthält Einträge, die nicht "
                                                "gespeichert sind. Vor dem Beenden speichern?"));
        QStringList buttons = question.buttons;
        buttons.sort();
        EXPECT_EQ(buttons, endAnswers);
        EXPECT_EQ(question.defaultButton, QStringLiteral("Abbrechen"));
        EXPECT_EQ(form->isVisible(), !test.ends);
        EXPECT_EQ(dataRowCount(), 1) << "the rows stay until the window is gone";
        if (!file.isEmpty()) {
            EXPECT_EQ(rowsIn(file), 1u);
        }
    }
}

// The session's end keeps the rows in the recovery copy; the windows that the system then
// closes ask nothing (on Windows Qt closes them at WM_ENDSESSION, and a box would hold the end).
TEST_F(DayDocumentTest, AfterTheSessionsEndTheWindowClosesWithoutAQuestionAndKeepsTheCopy) {
    addRow();
    form->keepRecoveryCopy(); // as the session's end does
    EXPECT_EQ(readDayFile(recoveryCopy()).rows.size(), 1u);
    EXPECT_TRUE(form->close()); // a box would fail the test
    EXPECT_EQ(readDayFile(recoveryCopy()).rows.size(), 1u);
}

TEST_F(DayDocumentTest, AnEmptyOrSavedTableClosesWithoutAQuestion) {
    EXPECT_TRUE(form->close()) << "empty"; // a box would fail the test
    TearDown();
    SetUp();
    addRow();
    saveWithDialog(path("Montag.brennwerk"));
    ASSERT_EQ(rowsIn(path("Montag.brennwerk")), 1u);
    EXPECT_TRUE(form->close()) << "saved";
    TearDown();
    SetUp();
    answerOpenDialog(path("Montag.brennwerk"));
    QTest::mouseClick(form->tagoeffnen, Qt::LeftButton);
    ASSERT_EQ(dataRowCount(), 1);
    EXPECT_TRUE(form->close()) << "opened";
}

TEST_F(DayDocumentTest, EnterAndEscapeBeforeAnOpenKeepTheRows) {
    addRow();
    saveWithDialog(path("Montag.brennwerk"));
    addRow(); // two rows, one of them not saved
    for (const char* key : {"Enter", "Escape"}) {
        SCOPED_TRACE(key);
        ShownMessage question;
        answerBox(QString::fromLatin1(key), &question);
        pressCtrl(Qt::Key_O); // an open dialog would fail the test
        ASSERT_TRUE(QTest::qWaitFor([&] { return !question.text.isEmpty(); }, 5000));
        EXPECT_EQ(question.text, QStringLiteral("Die Tabelle enthält Einträge, die nicht "
                                                "gespeichert sind. Trotzdem öffnen?"));
        EXPECT_EQ(question.defaultButton, QStringLiteral("&Nein"));
        EXPECT_EQ(dataRowCount(), 2);
    }
}

TEST_F(DayDocumentTest, TheTitleNamesTheOpenDayAndCtrlSSavesItWithoutADialog) {
    EXPECT_EQ(form->windowTitle(), caption);
    addRow();
    EXPECT_TRUE(titleIs(caption)) << "no day file yet";
    // Without a day file Ctrl+S asks where, as the button does.
    answerSaveDialog(path("Montag.brennwerk"));
    pressCtrl(Qt::Key_S);
    EXPECT_TRUE(titleIs(QStringLiteral("Montag.brennwerk – Brennwerkplaner")));
    addRow();
    EXPECT_TRUE(titleIs(QStringLiteral("*Montag.brennwerk – Brennwerkplaner")));
    pressCtrl(Qt::Key_S); // a dialog would fail the test
    EXPECT_TRUE(titleIs(QStringLiteral("Montag.brennwerk – Brennwerkplaner")));
    EXPECT_EQ(rowsIn(path("Montag.brennwerk")), 2u);
    // The button still asks, and proposes the open day.
    QString proposed;
    answerSaveDialog(path("Dienstag.brennwerk"), &proposed);
    QTest::mouseClick(form->tagspeichern, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(proposed), QFileInfo(path("Montag.brennwerk")));
    EXPECT_TRUE(titleIs(QStringLiteral("Dienstag.brennwerk – Brennwerkplaner")));
    QTest::mouseClick(form->Button1, Qt::LeftButton); // "Alles leeren"
    EXPECT_TRUE(titleIs(QStringLiteral("*Dienstag.brennwerk – Brennwerkplaner")));
    answerOpenDialog(path("Montag.brennwerk")); // nothing to ask about in an empty table
    QTest::mouseClick(form->tagoeffnen, Qt::LeftButton);
    EXPECT_TRUE(titleIs(QStringLiteral("Montag.brennwerk – Brennwerkplaner")));
    EXPECT_EQ(dataRowCount(), 2);
}

TEST_F(DayDocumentTest, AnOpenHidesTheReportOfTheDayBefore) {
    addRow();
    saveWithDialog(path("Montag.brennwerk"));
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    ASSERT_TRUE(ergebnis->isVisible());
    answerOpenDialog(path("Montag.brennwerk"));
    QTest::mouseClick(form->tagoeffnen, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ergebnis->isVisible(); }, 5000));
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    EXPECT_TRUE(ergebnis->isVisible());
}

TEST_F(DayDocumentTest, TheRecoveryCopyHoldsRowsNotSavedAndGoesWhenTheyAreSavedOrEmptied) {
    const auto copyHolds = [&](std::size_t rows) {
        return QTest::qWaitFor(
            [&] {
                try {
                    return readDayFile(recoveryCopy()).rows.size() == rows;
                } catch (const platform::Error&) {
                    return false; // not yet written
                }
            },
            5000);
    };
    const auto copyGone = [&] {
        return QTest::qWaitFor([&] { return !fs::exists(recoveryCopy()); }, 5000);
    };
    addRow();
    EXPECT_TRUE(copyHolds(1));
    addRow();
    EXPECT_TRUE(copyHolds(2)) << "a change a moment after the last write";
    saveWithDialog(path("Montag.brennwerk"));
    EXPECT_TRUE(copyGone()) << "saved";
    addRow();
    EXPECT_TRUE(copyHolds(3));
    QTest::mouseClick(form->Button1, Qt::LeftButton); // "Alles leeren"
    EXPECT_TRUE(copyGone()) << "emptied";
    addRow();
    EXPECT_TRUE(copyHolds(1));
    ShownMessage question;
    answerBox(QStringLiteral("&Nein"), &question);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(copyGone()) << "discarded at the end";
}

TEST_F(DayDocumentTest, ARecoveryCopyThatCannotBeWrittenIsToldOncePerRun) {
    // The settings folder is a file now: no file can be made in it.
    fs::path settings = platform::SettingsFolder();
    if (!settings.has_filename()) // the folder's name ends in a separator
        settings = settings.parent_path();
    const fs::path aside = settings.parent_path() / "folder-aside";
    fs::rename(settings, aside);
    writeBytes(settings, "");
    ShownMessage told;
    answerBox(QStringLiteral("OK"), &told);
    addRow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.text.isEmpty(); }, 5000));
    EXPECT_EQ(told.title, QStringLiteral("Fehler"));
    EXPECT_TRUE(told.text.startsWith(
        QStringLiteral("Die Wiederherstellungskopie der Tabelle konnte nicht geschrieben werden.")))
        << told.text.toStdString();
    answering.clear();
    addRow();
    addRow();
    QTest::qWait(2500); // two more writes would have come by now; a box would fail the test
    fs::remove(settings);
    fs::rename(aside, settings);
}

// Typed values far beyond any day make a row that no day file keeps: the recovery copy says so
// once, the save refuses it with the reason, and the row stays in the table.
TEST_F(DayDocumentTest, ARowNoFileCouldHoldIsToldAndStaysInTheTable) {
    form->gewicht->setText(QStringLiteral("1000000000000")); // 10^12 kg walking for 100 hours
    form->taetigkeit->setCurrentIndex(form->taetigkeit->findText(QStringLiteral("Gehen 4 km/h")));
    form->dauer->setText(QStringLiteral("6000"));
    ShownMessage told;
    answerBox(QStringLiteral("OK"), &told);
    QTest::mouseClick(form->anfuegen, Qt::LeftButton);
    ASSERT_EQ(dataRowCount(), 1);
    const QString energy = form->werte->Cells(3, 1);
    const QString refusal = QStringLiteral("Der Tag kann nicht gespeichert werden: Zeile 1 der "
                                           "Tabelle enthält eine Zahl außerhalb von ±10^15: ") +
                            energy;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.text.isEmpty(); }, 5000));
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Die Wiederherstellungskopie")) &&
                told.text.endsWith(refusal))
        << told.text.toStdString();
    answering.clear();

    ShownMessage refused;
    answerBox(QStringLiteral("OK"), &refused);
    saveWithDialog(path("Riese.brennwerk"));
    EXPECT_EQ(refused.title, QStringLiteral("Fehler"));
    EXPECT_EQ(refused.text, refusal);
    EXPECT_FALSE(QFileInfo::exists(path("Riese.brennwerk")));
    ASSERT_EQ(dataRowCount(), 1);
    EXPECT_EQ(form->werte->Cells(3, 1), energy);
}

} // namespace
