// The about dialog for a user who does not speak German: English captions and texts, chosen
// once per process, with the German titles and buttons of the message boxes.
#include "dialogtesting.h"
#include "localserver.h"
#include "qtprinters.h"
#include "scripteduser.h"
#include "updatefiles.h"

#include "about/infodialog.h"

#include "platform/regional.h"
#include "tempdir.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The order matches the two caption lists below: OK, new version, homepage, mail. String lists
// compare by position, so two swapped captions fail as surely as a wrong one.
QStringList captionsOf(const Tinfodialog& dialog) {
    return {dialog.okbut->text(), dialog.getnewversion->text(), dialog.homepagebut->text(),
            dialog.emailbut->text()};
}

// The ampersand that marks the shortcut letter is part of text(), so moving a shortcut to another
// letter fails the comparison too.
const QStringList germanCaptions{"&OK", "&Neue Version", "&Homepage", "&Mail schreiben"};
const QStringList englishCaptions{"&OK", "&Get new version", "Visit &homepage", "Send &email"};

class EnglishDialogTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. These settings apply to the whole process and
    // are independent of the user's language, which each test sets through a LanguageScope.
    static void SetUpTestSuite() {
        QApplication::setApplicationName(QStringLiteral("Brennwerk"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        platform::setRegionalSettings(platform::englishSettings);
    }

    Tinfodialog* openDialog(const QString& webServer = QString()) {
        return openAboutDialog(owner.get(), webServer);
    }

    // Shown as 1.1.0 Build: 0 on the form and as 1.01 in the update check. Members are destroyed
    // in reverse order, so the version stays set until the owner widget is gone.
    VersionScope installed{platform::FileVersion{1, 1, 0, 0}};
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

// One test on purpose: the texts switch once per process, and the order is what is tested.
TEST_F(EnglishDialogTest, TheTextsTurnEnglishWithTheFirstNonGermanUserAndStaySo) {
    {
        // Has to come before a dialog opens for a non-German user in this process, or the title
        // below would already be English. GoogleTest runs the tests in the order of their
        // definition by default, so this test stays first.
        const LanguageScope german(platform::languageGerman);
        Tinfodialog* dialog = openDialog();
        EXPECT_EQ(captionsOf(*dialog), germanCaptions);
        EXPECT_EQ(dialog->windowTitle(), "Info über Brennwerk");
        EXPECT_TRUE(dialog->datumlabel->text().startsWith("vom "));
    }
    // The second language shows that English is the choice for other languages too, not just for
    // English users.
    for (const int language : {platform::languageEnglish, 0x0C /* French */}) {
        SCOPED_TRACE(language);
        const LanguageScope other(language);
        Tinfodialog* dialog = openDialog();
        EXPECT_EQ(captionsOf(*dialog), englishCaptions);
        EXPECT_EQ(dialog->windowTitle(), "Info about Brennwerk");
        EXPECT_TRUE(dialog->datumlabel->text().startsWith("from : "));
        EXPECT_TRUE(dialog->versionlabel->text().startsWith("Version : 1.1.0 Build: 0"));
        EXPECT_TRUE(dialog->homepagelabel->text().startsWith("Homepage: "));
    }
    {
        // A German user later gets the German captions of the form, but the texts stay English.
        const LanguageScope german(platform::languageGerman);
        // Same language as in the first block, yet another title: what differs is that non-German
        // users came in between.
        Tinfodialog* dialog = openDialog();
        EXPECT_EQ(captionsOf(*dialog), germanCaptions);
        EXPECT_EQ(dialog->windowTitle(), "Info about Brennwerk");
    }
}

// Works in either state of the texts: its own English user switches them if the test above has not
// run.
TEST_F(EnglishDialogTest, TheUpdateCheckSpeaksEnglishInGermanBoxes) {
    const LanguageScope english(platform::languageEnglish);
    const QByteArray archive = sampleBytes(5000);
    const Route archiveRoute{archivePath, answer({}), archive};
    // The path prefix selects the outcome: the installed version, a newer one, or an error. The
    // version files use a decimal comma, while the English messages show a point: 1,05 becomes
    // 1.05.
    ScriptedServer server({
        {"/same" + versionPath, answer({}), QByteArray("1,01\r\n")},
        {"/newer" + versionPath, answer({}), QByteArray("1,05\r\n")},
        {"/newer" + archivePath, answer({}), archive},
        {"/broken" + versionPath, answer({{"status", 404}}), QByteArray()},
    });
    const TempDir saveFolder;
    ScriptedUser user;
    // One name is enough, because the first two checks end before the save dialog.
    user.saveAs = {QString::fromStdString((saveFolder / "update.zip").string())};

    openDialog(server.address() + "/same")->getnewversion->click();
    openDialog(server.address() + "/broken")->getnewversion->click();
    Tinfodialog* dialog = openDialog(server.address() + "/newer");
    // No program for ZIP archives on the test's desktop.
    dialog->getnewversion->click();

    // The first two messages come from /same and /broken, the other three from the single check
    // against /newer.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Informationen", "You have the actual version installed!"},
        {"Informationen", "Error when connecting the server!"},
        {"Bestätigen", "Version 1.01, on the Server you find 1.05.\ndo you want to upgrade?"},
        {"Informationen", "ZIP Decompressor can not be started!"},
        {"Informationen",
         "Installed version 1.01\nVersion on the Server 1.05\nPlease close now this "
         "program.\nafter that pleas unzip the files of the zip archive in the "
         "installation folder"},
    };
    // Stops the test on a wrong count, so the loop cannot index past the end of the messages.
    ASSERT_EQ(user.messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(user.messages[i].title, expected[i].first);
        EXPECT_EQ(user.messages[i].text, expected[i].second);
        EXPECT_EQ(user.messages[i].buttons, expected[i].first == "Bestätigen"
                                                ? QStringList({"&Ja", "&Nein"})
                                                : QStringList({"OK"}));
    }
    ASSERT_EQ(user.saveDialogs.size(), 1u);
    EXPECT_EQ(user.saveDialogs[0].nameFilters, QStringList({"Anything (*.*) (*)"}));
    EXPECT_EQ(dialog->StatusBar->currentMessage(), "5000 of 5000 Bytes downloaded");
    EXPECT_EQ(readBytes(saveFolder / "update.zip"), archive.toStdString());
}

} // namespace
