// The about dialog for a German user: its window, texts and labels, the homepage and mail
// buttons, and its life from the Info click until it closes.
#include "dialogtesting.h"
#include "qtprinters.h"
#include "urlsink.h"

#include "about/filenames.h"
#include "about/infodialog.h"

#include "controls/designunits.h"
#include "platform/atomicfile.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"

#include <buildconfig.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

const QString bitSuffix =
    sizeof(void*) == 8 ? QStringLiteral(" (64 Bit)") : QStringLiteral(" (32 Bit)");

class InfoDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QApplication::setApplicationName(QStringLiteral("Brennwerk"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        platform::setRegionalSettings(platform::germanSettings);
    }

    Tinfodialog* openDialog() { return openAboutDialog(owner.get()); }

    LanguageScope german{platform::languageGerman};
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

// Sets the program file's modification time for one test and puts the old one back. Copies of
// this test program that run at once share that file: each holds a lock file beside it meanwhile.
class ProgramFileTime {
public:
    explicit ProgramFileTime(const QDateTime& localTime)
        : file_(platform::programFilePath()), lock_(lockedBeside(file_)),
          saved_(std::filesystem::last_write_time(file_)) {
        const std::chrono::sys_seconds time{std::chrono::seconds(localTime.toSecsSinceEpoch())};
        std::filesystem::last_write_time(file_, std::chrono::file_clock::from_sys(time));
    }
    ~ProgramFileTime() { std::filesystem::last_write_time(file_, saved_); }
    ProgramFileTime(const ProgramFileTime&) = delete;
    ProgramFileTime& operator=(const ProgramFileTime&) = delete;

private:
    static std::unique_ptr<QLockFile> lockedBeside(const std::filesystem::path& file) {
        auto lock = std::make_unique<QLockFile>(QString::fromStdString(platform::pathToUtf8(file)) +
                                                QStringLiteral(".timelock"));
        EXPECT_TRUE(lock->lock()) << "no lock beside " << platform::pathToUtf8(file);
        return lock;
    }

    std::filesystem::path file_;
    std::unique_ptr<QLockFile> lock_;
    std::filesystem::file_time_type saved_;
};

TEST_F(InfoDialogTest, IsAFixedDialogWithTheControlsInTheirPlaces) {
    Tinfodialog* dialog = openDialog();
    EXPECT_EQ(dialog->objectName(), "InfoDialog");
    // The dialog grows to the right only where a caption needs more room in the font shown.
    EXPECT_EQ(dialog->height(), designUnits(191));
    EXPECT_GE(dialog->width(), designUnits(501));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "resizable";
    EXPECT_FALSE(dialog->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    const struct {
        QWidget* control;
        QRect place;
    } buttons[] = {
        {dialog->okbut, designRect(6, 124, 75, 36)},
        {dialog->getnewversion, designRect(96, 124, 121, 36)},
        {dialog->homepagebut, designRect(228, 124, 110, 36)},
        {dialog->emailbut, designRect(354, 124, 120, 36)},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.control->objectName().toStdString());
        EXPECT_EQ(b.control->pos(), b.place.topLeft());
        EXPECT_EQ(b.control->height(), b.place.height());
        EXPECT_GE(b.control->width(), b.place.width());
        if (b.control->width() > b.place.width()) {
            // No wider than the caption needs in the style and font shown.
            EXPECT_LE(b.control->width(), b.control->sizeHint().width());
        }
    }
    EXPECT_EQ(dialog->StatusBar->geometry(),
              QRect(designRect(0, 172, 501, 19).topLeft(), QSize(dialog->width(), designUnits(19))))
        << "the status bar spans the dialog";
    // Labels keep their place and take the size of their text.
    const struct {
        QLabel* label;
        QPoint place;
    } labels[] = {
        {dialog->versionlabel, designRect(38, 9, 46, 18).topLeft()},
        {dialog->datumlabel, designRect(38, 37, 44, 18).topLeft()},
        {dialog->homepagelabel, designRect(38, 90, 71, 18).topLeft()},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.label->objectName().toStdString());
        EXPECT_EQ(l.label->pos(), l.place);
        EXPECT_EQ(l.label->size(), l.label->sizeHint());
    }
    EXPECT_FALSE(dialog->copyrightlabel->text().isEmpty());
}

TEST_F(InfoDialogTest, ButtonsShowTheirCaptionImageAndHint) {
    Tinfodialog* dialog = openDialog();
    const struct {
        QPushButton* button;
        const char* caption;
        int image;
        const char* hintTitle;
        const char* hintText;
    } buttons[] = {
        {dialog->okbut, "&OK", 2, "Ok", "Schließt diesen Dialog"},
        {dialog->getnewversion, "&Neue Version", 3, "Download",
         "Holt eine neue Version dieses Programmes über das Internet"},
        {dialog->homepagebut, "&Homepage", 1, "Homepage",
         "Ruft den Webbrowser mit der Homepage des Autors auf"},
        {dialog->emailbut, "&Mail schreiben", 0, "E-Mail",
         "Sztartet ihrMailprogramm zum schreiben einer Mail an den Autor"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        const QIcon& image = dialog->ImageList1[static_cast<std::size_t>(b.image)];
        EXPECT_EQ(b.button->icon().cacheKey(), image.cacheKey());
        EXPECT_TRUE(image.availableSizes().contains(QSize(16, 16)));
        EXPECT_TRUE(b.button->toolTip().contains(QString::fromUtf8(b.hintTitle)));
        EXPECT_EQ(b.button->accessibleDescription(), QString::fromUtf8(b.hintText));
        EXPECT_EQ(b.button->toolTipDuration(), 5000);
    }
    const struct {
        QWidget* control;
        const char* hintTitle;
        const char* hintText;
    } others[] = {
        {dialog->versionlabel, "Version", "Geben Sie diese Informationen bei Kontaktaufnahme an"},
        {dialog->datumlabel, "Erstelldatum", "Speicherdatum dieser Version"},
        {dialog->homepagelabel, "Homepage", "Die Homepage mit interessanten Themen"},
        {dialog->StatusBar, "Status", "Fortschritt des Downloads"},
    };
    for (const auto& o : others) {
        SCOPED_TRACE(o.hintTitle);
        EXPECT_TRUE(o.control->toolTip().contains(QString::fromUtf8(o.hintTitle)));
        EXPECT_EQ(o.control->accessibleDescription(), QString::fromUtf8(o.hintText));
        EXPECT_EQ(o.control->toolTipDuration(), 5000);
    }
}

TEST_F(InfoDialogTest, OkHasTheFocusFirstAndTabGoesThroughTheButtonsInOrder) {
    Tinfodialog* dialog = openDialog();
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_TRUE(dialog->okbut->isDefault());
    const QWidget* order[] = {dialog->okbut, dialog->getnewversion, dialog->homepagebut,
                              dialog->emailbut, dialog->okbut};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "after tab " << i;
    }
}

TEST_F(InfoDialogTest, CreationSetsTheDefaultsFromTheProgramAndTheBuild) {
    auto* dialog = new Tinfodialog(owner.get());
    const QString programName = QFileInfo(programFile()).fileName().toLower();
    EXPECT_EQ(dialog->Zipname, changeFileExt(programName, QStringLiteral(".zip")));
    EXPECT_EQ(dialog->Homepage, QString::fromUtf8(buildconfig::webServer));
    EXPECT_EQ(dialog->Webserver, QString::fromUtf8(buildconfig::webServer));
    EXPECT_EQ(dialog->Mailadresse,
              QStringLiteral("\"Marvosch\" <%1>").arg(QString::fromUtf8(buildconfig::mailAddress)));
    EXPECT_EQ(dialog->windowTitle(), "InfoDialog") << "the caption is filled when shown";
}

TEST_F(InfoDialogTest, ShowingFillsCaptionVersionAndHomepage) {
    const VersionScope version(platform::FileVersion{1, 1, 5124, 19753});
    auto* dialog = new Tinfodialog(owner.get());
    dialog->Homepage = QStringLiteral("http://www.example.org");
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Info über Brennwerk");
    EXPECT_EQ(dialog->Version, "1.1.5124 Build: 19753");
    EXPECT_EQ(dialog->versionlabel->text(), "Version : 1.1.5124 Build: 19753" + bitSuffix);
    EXPECT_EQ(dialog->homepagelabel->text(), "Homepage: http://www.example.org");
}

TEST_F(InfoDialogTest, ShowingFillsTheProgramFilesDateAndTime) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine refuses to change the time of the running program's file";
#endif
    const ProgramFileTime modified(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 9)));
    Tinfodialog* dialog = openDialog();
    EXPECT_EQ(dialog->datumlabel->text(), "vom 04.03.21 05:06:08");
}

TEST_F(InfoDialogTest, AProgramFileOfMidnightShowsTheDateAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine refuses to change the time of the running program's file";
#endif
    const ProgramFileTime modified(QDateTime(QDate(2020, 12, 31), QTime(0, 0)));
    Tinfodialog* dialog = openDialog();
    EXPECT_EQ(dialog->datumlabel->text(), "vom 31.12.20");
}

TEST_F(InfoDialogTest, WithoutVersionResourceTheLabelHasNoVersion) {
    const VersionScope noResource(std::nullopt);
    Tinfodialog* dialog = openDialog();
    EXPECT_TRUE(dialog->Version.isEmpty());
    EXPECT_EQ(dialog->versionlabel->text(), "Version : " + bitSuffix);
}

TEST_F(InfoDialogTest, HomepageAndMailGoToTheDesktop) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows hands addresses to the shell (ShellExecuteW), which Qt's URL handlers "
                    "do not see; windows_test_shellopen checks them through the shell";
#endif
    const UrlSink desktop(
        {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")});
    Tinfodialog* dialog = openDialog();
    dialog->homepagebut->click();
    dialog->Homepage = QStringLiteral("https://www.example.org/seite");
    dialog->homepagebut->click();
    dialog->emailbut->click();
    ASSERT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(desktop.opened[0], QUrl(QString::fromUtf8(buildconfig::webServer)));
    EXPECT_EQ(desktop.opened[1], QUrl(QStringLiteral("https://www.example.org/seite")));
    // Quotes, blank and angle brackets travel encoded.
    EXPECT_EQ(desktop.opened[2].toEncoded(),
              QByteArray("mailto:%22Marvosch%22%20%3C") + buildconfig::mailAddress + "%3E");
    EXPECT_EQ(desktop.opened[2].path(),
              QStringLiteral("\"Marvosch\" <%1>").arg(QString::fromUtf8(buildconfig::mailAddress)));
}

TEST_F(InfoDialogTest, IsModelessAndCentredOverItsOwner) {
    owner->setGeometry(100, 100, 800, 600);
    owner->show();
    Tinfodialog* dialog = openDialog();
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QPoint offset = dialog->frameGeometry().center() - owner->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(InfoDialogTest, EveryWayOfClosingFreesTheDialog) {
    for (const ClosingWay& w : closingWays) {
        SCOPED_TRACE(w.name);
        QPointer<Tinfodialog> dialog = openDialog();
        w.close(*dialog);
        deleteClosedWindows();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(InfoDialogTest, EscapeLeavesTheDialogOpenWhereverTheFocusIs) {
    QPointer<Tinfodialog> dialog = openDialog();
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    for (QPushButton* button :
         {dialog->okbut, dialog->getnewversion, dialog->homepagebut, dialog->emailbut}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->setFocus();
        ASSERT_EQ(dialog->focusWidget(), button);
        pressEscape(*dialog);
        deleteClosedWindows();
        ASSERT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(InfoDialogTest, SeveralDialogsLiveApartAndGoWithTheirOwner) {
    QPointer<Tinfodialog> first = openDialog();
    QPointer<Tinfodialog> second = openDialog();
    first->okbut->click();
    deleteClosedWindows();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    owner.reset();
    EXPECT_TRUE(second.isNull());
}

} // namespace

#include "moc_urlsink.cpp"
