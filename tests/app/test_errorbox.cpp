// The general error handler's box in the running program: what it offers at start-up, while the
// program runs and at its end; what each choice does; the report of the error, read-only, and
// its mail to the author.
#include "app/errorreporter.h"
#include "app/programcontrol.h"
#include "app/startup.h"
#include "controls/enhancededit.h"
#include "controls/errorhandling.h"
#include "mainwindow/mainform.h"
#include "model/activitylist.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"
#include "settings/settingsfile.h"

#include "bugreportfile.h"
#include "nextmodal.h"
#include "qtprinters.h"
#include "tempdir.h"
#include "urlsink.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <buildconfig.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The captions keep the ampersand that marks the Alt key. Comparing the whole list therefore
// checks wording, key letter, number and order of the buttons at once.
QStringList buttonTexts(const QWidget* window) {
    QStringList texts;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

// The program as it runs, with the real error box; a restart would start a program file that
// is not there, so that asking for one shows as a start that failed.
struct RunningProgram {
    // The handler is installed before any window exists, so an error during createWindows()
    // already reaches this reporter. The lambda holds the address of this object, which must
    // therefore stay where it is.
    RunningProgram() {
        previous =
            ui::setErrorHandler([this](const std::string& message) { reporter.report(message); });
    }
    // The order matters: destroying the main window can itself raise an error, which must still
    // find this object's reporter. Only then does the earlier handler come back, so that none is
    // left pointing to a dead object.
    ~RunningProgram() {
        windows.mainForm.reset();
        ui::setErrorHandler(previous);
    }
    // A copy would put the earlier handler back a second time, while the installed lambda would
    // still refer to the first object. Deleting the copy operations also rules out moving.
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void createWindows() { windows = startup::createWindows(); }
    // Start-up errors are those raised before this step: without mainWindowRunning() the test
    // expects a box that offers neither a restart nor an end.
    void showMainWindow() {
        windows.mainForm->show();
        program.mainWindowRunning(windows.mainForm.get());
    }
    TBrennwerkmainform& form() const { return *windows.mainForm; }

    // A real failure: in PAL mode the basal rate of a weight of 0 divides by zero.
    void addPalRowForWeightZero() const {
        // Selecting everything first makes the typed 0 replace the old weight; otherwise it would
        // be added to the digits already there.
        form().gewicht->selectAll();
        QTest::keyClicks(form().gewicht, QStringLiteral("0"));
        QTest::mouseClick(form().usepal, Qt::LeftButton);
        form().palstufe->setCurrentIndex(2);
        QTest::mouseClick(form().anfuegen, Qt::LeftButton);
    }
    // startAgainIfAsked() returns false only for a start that was tried and failed, hence the
    // negation: after "Neu starten" it gives false and this gives true, after "Beenden" the
    // reverse. The call itself tries the start, so ask once, at the end of a case.
    bool restartAsked() const { return !program.startAgainIfAsked(); }

    // The order of the members counts: reporter takes the address of program, so program is built
    // first and destroyed after it.
    ProgramControl program{QStringLiteral("/nicht/vorhanden/brennwerk"), {}};
    ErrorReporter reporter{reportFile(), &program};
    ui::ErrorHandler previous;
    startup::Windows windows;
};

class ErrorBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startup::initialiseUnits(); }
    void SetUp() override { startAsFirstStart(); }
    // No activity list and no saved values; each case of a table starts so.
    static void startAsFirstStart() {
        // remove_all() also deletes folders that have content, on which a plain remove() would
        // fail.
        for (const auto& file : fs::directory_iterator(platform::SettingsFolder()))
            fs::remove_all(file.path());
    }
};

struct PhaseCase {
    const char* what;
    // Receives a program without windows, so that each case decides how far the program gets
    // before its error comes.
    std::function<void(RunningProgram&)> causeError;
    QStringList buttons;
};

TEST_F(ErrorBoxTest, OffersOnlyWhatCanWorkAtThatMoment) {
    const QStringList onlyGoingOn{"&Fortsetzen", "Fehlerbericht &anzeigen"};
    const PhaseCase cases[] = {
        {"start-up: the activity list has a negative count",
         [](RunningProgram& program) {
             // The file must be there before createWindows(), because the error is meant to come
             // from reading it at the start.
             writeBytes(platform::SettingsFolder() / activityFileName, "[Anzahl]\r\nAnzahl=-1\r\n");
             program.createWindows();
         },
         onlyGoingOn},
        {"running: a PAL row for a weight of 0",
         [](RunningProgram& program) {
             program.createWindows();
             program.showMainWindow();
             program.addPalRowForWeightZero();
         },
         {"&Fortsetzen", "&Neu starten", "&Beenden", "Fehlerbericht &anzeigen"}},
        {"shut-down: the settings file cannot be replaced",
         [](RunningProgram& program) {
             program.createWindows();
             program.showMainWindow();
             program.form().close();
             // Creating a subfolder turns the path of the settings file into a folder that is not
             // empty, which a file cannot replace. No regular file may stand there at this moment,
             // or create_directories() would throw.
             fs::create_directories(SettingsFile() / "kein Ersatz");
             // The values are saved while the window is destroyed, so the error comes from inside
             // this call. The destructor of RunningProgram then finds an empty pointer and has
             // nothing left to destroy.
             program.windows.mainForm.reset();
         },
         onlyGoingOn},
    };
    for (const PhaseCase& phase : cases) {
        SCOPED_TRACE(phase.what);
        // Clears what the case before left behind, and does so before the new program is made, so
        // that no file of an earlier phase decides which error appears.
        startAsFirstStart();
        RunningProgram program;
        QStringList shown;
        // Set up before the error is caused: the box is modal, and causeError() comes back only
        // after this handler has closed it. The captions are copied here, while the box still
        // exists.
        NextModal box([&](QWidget* dialog) {
            shown = buttonTexts(dialog);
            EXPECT_TRUE(buttonOf(dialog, "fortsetzen") &&
                        buttonOf(dialog, "fortsetzen")->isDefault());
            click(dialog, "fortsetzen");
        });
        phase.causeError(program);
        ASSERT_TRUE(box.acted()) << "no error box";
        EXPECT_EQ(shown, phase.buttons);
    }
}

// The two flags are separate because a restart also closes the main window: "Beenden" expects only
// the first, "Neu starten" both, and going on neither.
struct ChoiceCase {
    const char* what;
    std::function<void(QWidget*)> choose;
    bool mainWindowClosed;
    bool restartAsked;
};

TEST_F(ErrorBoxTest, EachChoiceDoesWhatItSays) {
    const ChoiceCase cases[] = {
        {"Fortsetzen", [](QWidget* box) { click(box, "fortsetzen"); }, false, false},
        {"Return on the default button", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); },
         false, false},
        {"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, false, false},
        {"Beenden", [](QWidget* box) { click(box, "beenden"); }, true, false},
        {"Alt+B", [](QWidget* box) { QTest::keyClick(box, Qt::Key_B, Qt::AltModifier); }, true,
         false},
        {"Neu starten", [](QWidget* box) { click(box, "neustarten"); }, true, true},
    };
    for (const ChoiceCase& choice : cases) {
        SCOPED_TRACE(choice.what);
        startAsFirstStart();
        RunningProgram program;
        program.createWindows();
        program.showMainWindow();
        // The spy needs the window, so it comes after createWindows(), but before the error, so
        // that no close is missed.
        QSignalSpy closed(&program.form(), &TBrennwerkmainform::closed);
        NextModal box(choice.choose);
        program.addPalRowForWeightZero();
        ASSERT_TRUE(box.acted()) << "no error box";
        // Runs what the choice may have left in the event queue. Without it a late close would be
        // missed, both where one is expected and where none may come.
        QApplication::processEvents();
        // The exact count also fails a choice that closes the window twice.
        EXPECT_EQ(closed.count(), choice.mainWindowClosed ? 1 : 0);
        EXPECT_EQ(program.form().isVisible(), !choice.mainWindowClosed);
        EXPECT_EQ(program.restartAsked(), choice.restartAsked);
    }
}

TEST_F(ErrorBoxTest, AnErrorWhileEndingOffersNoSecondEnd) {
    RunningProgram program;
    program.createWindows();
    program.showMainWindow();
    NextModal end([](QWidget* box) { click(box, "beenden"); });
    program.addPalRowForWeightZero();
    // The event loop is deliberately not run after this point, so the next error meets a program
    // that was told to end but whose window object still exists.
    ASSERT_TRUE(end.acted());
    QStringList shown;
    NextModal again([&](QWidget* box) {
        shown = buttonTexts(box);
        click(box, "fortsetzen");
    });
    // Goes through the handler that RunningProgram installed, the same way as the errors of the
    // program itself. The expected buttons are those of the start-up and shut-down phases.
    ui::reportError("Gleitkommadivision durch Null");
    EXPECT_EQ(shown, QStringList({"&Fortsetzen", "Fehlerbericht &anzeigen"}))
        << "the end the user chose is under way";
}

// The last entry of the report file, as the handler appended it.
QString lastEntry() {
    // Cuts from the last date mark to the end and drops the final character, the line end. From
    // "Datum/Zeit: A\nDatum/Zeit: B\n" remains "Datum/Zeit: B". The file must not be empty, since
    // chopped(1) needs a character to remove.
    const QString all = reportText();
    return all.mid(all.lastIndexOf(QStringLiteral("Datum/Zeit: "))).chopped(1);
}

struct SeenReport {
    QString text;
    bool readOnly = false;
    // Stays false if the report never opened, which tells that case apart from a report with an
    // empty text.
    bool shown = false;
};

// Opens the report of the next error from the error box, mails it, closes it, and goes on.
SeenReport reportOfNextError(const std::function<void()>& causeError) {
    SeenReport seen;
    NextModal box([&seen](QWidget* errorBox) {
        // The inner handler must be waiting before "berichtanzeigen" is clicked, because that
        // click returns only when the report has been closed again. It is given errorBox, the
        // modal window already open at this point.
        NextModal report(
            [&seen](QWidget* dialog) {
                const auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("bericht"));
                seen = {text->toPlainText(), text->isReadOnly(), true};
                click(dialog, "mailsenden");
                click(dialog, "schliessen");
            },
            errorBox);
        click(errorBox, "berichtanzeigen");
        EXPECT_TRUE(errorBox->isVisible()) << "the box stays open while the report is shown";
        click(errorBox, "fortsetzen");
    });
    causeError();
    EXPECT_TRUE(box.acted()) << "no error box";
    return seen;
}

TEST_F(ErrorBoxTest, TheReportShowsThisErrorReadOnlyAndMailsItWhole) {
    // The texts contain what a mail link could garble: "&" and "=" divide query items, "%", "+",
    // "#" and "?" have meanings of their own in a URL, and then there are line breaks and
    // characters outside ASCII.
    const char* messages[] = {
        "Gleitkommadivision durch Null",
        "'1 & 2 = 3' ist kein gültiger Gleitkommawert",
        "50% + 7 # x? ;/:@",
        "Zeile eins\nZeile zwei",
        "Ungültige Gleitkommaoperation: äöüß €",
    };
    // This reporter has no ProgramControl and is called directly, so the test needs neither
    // windows nor an installed handler.
    const ErrorReporter reporter(reportFile());
    UrlSink mail({QStringLiteral("mailto")});
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        const SeenReport seen = reportOfNextError([&] { reporter.report(message); });
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.readOnly);
        EXPECT_EQ(seen.text, lastEntry()) << "the entry of this error, as the file has it";
        EXPECT_TRUE(seen.text.contains(QStringLiteral("Fehler: ") + QString::fromUtf8(message)));
        // The entries are appended to one file, so from the second message on it holds several,
        // while the dialog may show just the newest.
        EXPECT_EQ(seen.text.count(QStringLiteral("Datum/Zeit: ")), 1) << "only this error";

        ASSERT_FALSE(mail.opened.isEmpty());
        // Taking the mail out leaves the list empty for the next message, so an old mail cannot
        // pass for a new one.
        const QUrl sent = mail.opened.takeLast();
        const QUrlQuery query(sent);
        EXPECT_EQ(sent.scheme(), "mailto");
        EXPECT_EQ(sent.path(), QString::fromUtf8(buildconfig::mailAddress));
        // Subject and body make two items. An unescaped "&" in "1 & 2 = 3" would split the body
        // and give a third.
        EXPECT_EQ(query.queryItems().size(), 2) << sent.toEncoded().toStdString();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                  QStringLiteral("Fehlerbericht Brennwerk ") +
                      QLatin1String(buildconfig::versionString));
        // replace() changes the string in place, so it works on a copy. Mail links write line
        // breaks as CR LF: "Zeile eins\nZeile zwei" is expected as "Zeile eins\r\nZeile zwei".
        QString body = seen.text;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                  body.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    }
}

TEST_F(ErrorBoxTest, AMailProgramThatCannotBeStartedIsReportedAndTheReportStaysOpen) {
    const ErrorReporter reporter(reportFile());
    QString complaint;
    bool reportStillOpen = false;
    NextModal box([&](QWidget* errorBox) {
        NextModal report(
            [&](QWidget* dialog) {
                // The third level of nesting: the complaint opens on top of the report while
                // "mailsenden" is being clicked. Unless this handler closed it, that click would
                // not return.
                NextModal failure(
                    [&](QWidget* message) {
                        // Title and text are joined with a bar so that a single comparison checks
                        // both.
                        complaint = message->windowTitle() + QLatin1Char('|') +
                                    qobject_cast<QMessageBox*>(message)->text();
                        qobject_cast<QMessageBox*>(message)->buttons().front()->click();
                    },
                    dialog);
                click(dialog, "mailsenden"); // no mail program on this desktop
                // Must be read between the two clicks: after the complaint has gone, and before
                // the test closes the report itself.
                reportStillOpen = dialog->isVisible();
                click(dialog, "schliessen");
            },
            errorBox);
        click(errorBox, "berichtanzeigen");
        click(errorBox, "fortsetzen");
    });
    reporter.report("Gleitkommadivision durch Null");
    ASSERT_TRUE(box.acted());
    EXPECT_EQ(complaint, "Fehler|Das E-Mail-Programm konnte nicht gestartet werden.");
    EXPECT_TRUE(reportStillOpen);
}

TEST_F(ErrorBoxTest, EveryControlIsNamedForTestsAndScreenReaders) {
    RunningProgram program;
    program.createWindows();
    program.showMainWindow();
    QStringList unnamed;
    auto collectUnnamed = [&unnamed](QWidget* window) {
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            // Only buttons, labels and text fields are checked, because findChildren() also
            // returns helper widgets that Qt creates inside others, such as the viewport of a text
            // field.
            const bool isControl = qobject_cast<const QAbstractButton*>(control) ||
                                   qobject_cast<const QLabel*>(control) ||
                                   qobject_cast<const QPlainTextEdit*>(control);
            // One missing name is enough. The entry gives window title and class, for example
            // "Fehler/QLabel", since the control may have no name to show.
            if (isControl &&
                (control->objectName().isEmpty() || control->accessibleName().isEmpty()))
                unnamed << window->windowTitle() + QLatin1Char('/') +
                               control->metaObject()->className();
        }
    };
    NextModal box([&](QWidget* errorBox) {
        collectUnnamed(errorBox);
        NextModal report(
            [&](QWidget* dialog) {
                collectUnnamed(dialog);
                click(dialog, "schliessen");
            },
            errorBox);
        click(errorBox, "berichtanzeigen");
        click(errorBox, "fortsetzen");
    });
    program.addPalRowForWeightZero();
    ASSERT_TRUE(box.acted());
    EXPECT_EQ(unnamed, QStringList());
}

// The texts a screen reader announces for the window's text fields, found through Qt's
// accessibility interface (what AT-SPI and UI Automation read), depth first.
QStringList accessibleTexts(QAccessibleInterface* node) {
    QStringList texts;
    // Buttons have another role, so their captions do not get into the list.
    if (node->role() == QAccessible::StaticText)
        texts << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        texts << accessibleTexts(node->child(i));
    return texts;
}

TEST_F(ErrorBoxTest, AScreenReaderReadsTheMessageAndTheHint) {
    RunningProgram program;
    program.createWindows();
    program.showMainWindow();
    QStringList texts;
    QString name, description;
    NextModal box([&](QWidget* errorBox) {
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(errorBox);
        // Without an interface the three results stay empty and the comparisons below fail, but
        // the box is still closed, so the test does not hang.
        if (dialog) {
            texts = accessibleTexts(dialog);
            name = dialog->text(QAccessible::Name);
            description = dialog->text(QAccessible::Description);
        }
        click(errorBox, "fortsetzen");
    });
    program.addPalRowForWeightZero();
    ASSERT_TRUE(box.acted());
    // The order is part of the check: the message is to be read before the hint.
    EXPECT_EQ(texts, QStringList({"Gleitkommadivision durch Null",
                                  "Das Programm kann fortgesetzt werden."}));
    EXPECT_EQ(name, "Fehler");
    EXPECT_EQ(description, "Gleitkommadivision durch Null");
}

} // namespace

#include "moc_urlsink.cpp"
