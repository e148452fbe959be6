// Start-up and the general error handler: the windows and who owns them, German texts, the error
// box the user continues from, the bug report, and exceptions escaping an event handler.
#include "about/infodialog.h"
#include "app/application.h"
#include "app/errorreporter.h"
#include "app/startup.h"
#include "controls/enhancededit.h"
#include "controls/errorhandling.h"
#include "mainwindow/mainform.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"
#include "settings/settingsfile.h"

#include "bugreportfile.h"
#include "nextmodal.h"
#include "qtprinters.h"
#include "tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <buildconfig.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Answers the next modal box with its default button and keeps what it showed.
ShownMessage answerWithDefault(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        const ShownMessage shown = shownMessage(*box);
        box->defaultButton() ? box->defaultButton()->click() : box->buttons().front()->click();
        return shown;
    }
    // The general error handler's own box.
    ShownMessage shown{
        modal->windowTitle(), modal->findChild<QLabel*>(QStringLiteral("meldung"))->text(), {}, {}};
    QPushButton* defaultButton = nullptr;
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        shown.buttons << button->text();
        if (button->isDefault()) {
            defaultButton = button;
            shown.defaultButton = button->text();
        }
    }
    defaultButton->click();
    return shown;
}

struct AnsweredBox {
    ShownMessage shown;
    NextModal next{[this](QWidget* modal) { shown = answerWithDefault(modal); }, nullptr,
                   ModalReady::Shown};
};

class StartupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        startup::initialiseUnits();
        static const ErrorReporter reporter(platform::SettingsFolder() /
                                            ErrorReporter::reportFileName);
        startup::initialiseApplication(*qApp, reporter);
    }
};

TEST_F(StartupTest, UnitsAreReadyBeforeTheWindows) {
    EXPECT_TRUE(std::filesystem::is_directory(platform::SettingsFolder()));
    const std::string folder = platform::SettingsFolder().generic_string();
    EXPECT_NE(folder.find("/Ostrilo/"), std::string::npos) << folder;
    EXPECT_EQ(QApplication::applicationName(), "Brennwerk");
}

TEST_F(StartupTest, WindowsAreCreatedInOrderAndTheResultWindowStaysHidden) {
    platform::setRegionalSettings(platform::germanSettings);
    startup::Windows windows = startup::createWindows();
    EXPECT_EQ(windows.mainForm->taetigkeit->count(), 45);
    EXPECT_FALSE(windows.ergebnisform->isVisible());
    windows.mainForm->show();
    QTest::mouseClick(windows.mainForm->berechnen, Qt::LeftButton);
    EXPECT_TRUE(windows.ergebnisform->isVisible())
        << "the main window writes into this result window";
}

// The program as the user has it after "Berechnen" and two clicks on "Info": the main window,
// the result window and two about dialogs on the screen.
struct WindowsOnScreen {
    WindowsOnScreen() {
        platform::setRegionalSettings(platform::germanSettings);
        std::filesystem::remove(SettingsFile());
        windows = startup::createWindows();
        form().show();
        form().gewicht->selectAll();
        QTest::keyClicks(form().gewicht, QStringLiteral("95"));
        QTest::mouseClick(form().berechnen, Qt::LeftButton);
        for (int dialogs = 0; dialogs < 2; ++dialogs)
            QTest::mouseClick(form().Button2, Qt::LeftButton);
    }
    TBrennwerkmainform& form() const { return *windows.mainForm; }
    static QList<QWidget*> aboutDialogs() {
        QList<QWidget*> dialogs;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<Tinfodialog*>(window) && window->isVisible())
                dialogs << window;
        return dialogs;
    }

    startup::Windows windows;
};

// Windows shows one taskbar button for the program only if every other window is owned by the
// main window; on X11 an owned window is transient for its owner (the X properties themselves:
// tests/app/transientwindows.sh).
TEST_F(StartupTest, TheResultWindowAndEveryAboutDialogBelongToTheMainWindow) {
    const WindowsOnScreen program;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.form()));
    QList<QWidget*> owned = program.aboutDialogs();
    ASSERT_EQ(owned.size(), 2) << "each click on Info opens an about dialog";
    owned << program.windows.ergebnisform;
    for (QWidget* window : owned) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow()) << "a window of its own, not a control of the main window";
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), program.form().windowHandle());
    }
    EXPECT_EQ(program.form().windowHandle()->transientParent(), nullptr);
}

// The main window's end saves its values while the result window is still there, and then
// takes the result window and the about dialogs with it.
TEST_F(StartupTest, ClosingWithTheResultWindowOpenSavesTheValuesBeforeTheWindowsGo) {
    WindowsOnScreen program;
    ASSERT_TRUE(program.windows.ergebnisform->isVisible());
    std::string savedWhenResultWindowWent;
    QObject::connect(program.windows.ergebnisform, &QObject::destroyed,
                     [&] { savedWhenResultWindowWent = readBytes(SettingsFile()); });
    QList<QPointer<QWidget>> aboutDialogs;
    for (QWidget* dialog : WindowsOnScreen::aboutDialogs())
        aboutDialogs << dialog;
    program.form().close();
    program.windows.mainForm.reset();
    EXPECT_TRUE(program.windows.ergebnisform.isNull());
    for (const QPointer<QWidget>& dialog : aboutDialogs)
        EXPECT_TRUE(dialog.isNull());
    EXPECT_NE(savedWhenResultWindowWent.find("gewicht=95\r\n"), std::string::npos)
        << savedWhenResultWindowWent;
}

TEST_F(StartupTest, StandardDialogsSpeakGerman) {
    AnsweredBox box;
    QMessageBox::question(nullptr, QStringLiteral("Bestätigen"), QStringLiteral("Weiter?"));
    EXPECT_EQ(box.shown.buttons, QStringList({"&Ja", "&Nein"}));
}

TEST_F(StartupTest, AnErrorShowsTheGermanBoxAndAppendsABugReport) {
    std::filesystem::remove(reportFile());
    for (const char* message :
         {"Gleitkommadivision durch Null", "'abc' ist kein gültiger Gleitkommawert"}) {
        AnsweredBox box;
        ui::reportError(message);
        EXPECT_EQ(box.shown.title, "Fehler");
        EXPECT_EQ(box.shown.text, QString::fromUtf8(message));
        EXPECT_EQ(box.shown.buttons, QStringList({"&Fortsetzen", "Fehlerbericht &anzeigen"}))
            << "without a running main window there is nothing to restart or end";
    }
    const QString report = reportText();
    EXPECT_EQ(report.count(QStringLiteral("Datum/Zeit: ")), 2);
    EXPECT_TRUE(report.contains(QStringLiteral("Fehler: Gleitkommadivision durch Null\n")));
    EXPECT_TRUE(
        report.contains(QStringLiteral("Fehler: 'abc' ist kein gültiger Gleitkommawert\n")));
    EXPECT_TRUE(
        report.contains(QStringLiteral("Brennwerk ") + QLatin1String(buildconfig::versionString)));
}

TEST_F(StartupTest, AReportThatCannotBeWrittenStillShowsTheError) {
    TempDir folder;
    writeBytes(folder / "datei", "x");
    const ErrorReporter reporter(folder / "datei" / "bugreport.txt");
    AnsweredBox box;
    reporter.report("Gleitkommaüberlauf");
    EXPECT_EQ(box.shown.text, "Gleitkommaüberlauf");
}

class Thrower : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Fehler im Ereignis");
        return QObject::event(event);
    }
};

TEST_F(StartupTest, AnExceptionEscapingAnEventHandlerIsReportedAndTheProgramGoesOn) {
    auto* app = dynamic_cast<BrennwerkApplication*>(qApp);
    ASSERT_NE(app, nullptr);
    std::vector<std::string> reported;
    const ui::ErrorHandler previous =
        ui::setErrorHandler([&](const std::string& message) { reported.push_back(message); });
    Thrower thrower;
    QEvent event(QEvent::User);
    QApplication::sendEvent(&thrower, &event);
    QApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QApplication::processEvents();
    ui::setErrorHandler(previous);
    EXPECT_EQ(reported, std::vector<std::string>(2, "Fehler im Ereignis"));
}

} // namespace
