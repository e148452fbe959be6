// The about dialog's update check against the built site as nginx serves it (tests/site/nginx.sh,
// started by the test's fixture, or by scripts/test-site.sh for the published site): the built
// version file names the program's own version; a site that announces a newer one leads to the
// download, and the saved archive is the served one byte for byte; a server that answers 404 or
// 500 or closes the connection gives the connection message and saves nothing; an archive whose
// announced length is wrong is saved whole all the same, the progress showing the announced length.
#include "dialogtesting.h"
#include "scripteduser.h"
#include "updatechecktesting.h"
#include "urlsink.h"

#include "about/infodialog.h"
#include "platform/regional.h"

#include "buildconfig.h"

#include "tempdir.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The server's folder of state: BRENNWERK_SITE_STATE, else the one of the test's fixture.
fs::path serverState() {
    const char* given = std::getenv("BRENNWERK_SITE_STATE");
    return given != nullptr && *given != '\0' ? fs::path(given) : fs::path(BRENNWERK_SITE_STATE);
}

// The program's version as the dialog shows it: major, comma, minor in two digits.
const std::string installed = std::to_string(buildconfig::versionMajor) + "," +
                              std::to_string(100 + buildconfig::versionMinor).substr(1);

std::string firstLine(const fs::path& file) {
    const std::string text = readBytes(file);
    return text.substr(0, text.find_first_of("\r\n"));
}

class ServedSiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QApplication::setApplicationName(QStringLiteral("Brennwerk"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        platform::setRegionalSettings(platform::germanSettings);
    }

    void SetUp() override {
        ASSERT_TRUE(fs::exists(serverState() / "address"))
            << "no web server: its fixture site_server_start (tests/site/nginx.sh) did not run";
    }

    // The dialog's check against one of the server's sites ("" the built site itself).
    void checkAgainst(const std::string& site) {
        user.messages.clear();
        openAboutDialog(owner.get(), QString::fromStdString(address + site))
            ->getnewversion->click();
    }

    const std::string address = firstLine(serverState() / "address");
    const fs::path servedArchive = firstLine(serverState() / "archive");
    LanguageScope german{platform::languageGerman};
    TempDir saveFolder;
    ScriptedUser user;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

TEST_F(ServedSiteTest, TheBuiltVersionFileNamesTheProgramsOwnVersion) {
    checkAgainst("");
    EXPECT_EQ(user.messageTexts(), QStringList({sameVersionMessage}));
    EXPECT_TRUE(user.saveDialogs.empty());
}

TEST_F(ServedSiteTest, ANewerVersionIsOfferedAndTheSavedArchiveIsTheServedOne) {
    const OpenedFiles desktop(QStringLiteral(".zip"));
    user.saveAs = {nativePath(saveFolder / "brennwerk.zip")};
    checkAgainst("/neuer");
    EXPECT_EQ(user.messageTexts(), QStringList({question(installed.c_str(), "99,99"),
                                                instructions(installed.c_str(), "99,99")}));
    EXPECT_EQ(filesIn(saveFolder.path()), std::vector<std::string>({"brennwerk.zip"}));
    EXPECT_EQ(readBytes(saveFolder / "brennwerk.zip"), readBytes(servedArchive));
    EXPECT_EQ(desktop.paths(1).size(), 1);
}

// What each server in trouble answers, for the version file and for the archive.
struct TroubleCase {
    const char* site;
    bool versionRead; // the version file came: the question, then the failed download
};

TEST_F(ServedSiteTest, AServerInTroubleGivesTheConnectionMessageAndSavesNothing) {
    const TroubleCase cases[] = {
        {"/fehlt", false},    {"/fehler500", false},    {"/abgebrochen", false},
        {"/zip-fehlt", true}, {"/zip-fehler500", true}, {"/zip-abgebrochen", true},
    };
    const UrlSink desktop({QStringLiteral("file")});
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.site);
        user.saveAs = {nativePath(saveFolder / "brennwerk.zip")};
        checkAgainst(c.site);
        ASSERT_FALSE(user.messageTexts().isEmpty());
        EXPECT_EQ(user.messageTexts().back(), connectionMessage);
        EXPECT_EQ(user.messageTexts().size(), c.versionRead ? 2 : 1);
        EXPECT_TRUE(filesIn(saveFolder.path()).empty());
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// The length comes from the HEAD answer and only counts the progress: the archive is what the GET
// brings.
TEST_F(ServedSiteTest, AWronglyAnnouncedLengthStillSavesTheWholeArchive) {
    const OpenedFiles desktop(QStringLiteral(".zip"));
    user.saveAs = {nativePath(saveFolder / "brennwerk.zip")};
    auto* dialog =
        openAboutDialog(owner.get(), QString::fromStdString(address + "/zip-falschelaenge"));
    dialog->getnewversion->click();
    EXPECT_EQ(user.messageTexts().size(), 2);
    EXPECT_EQ(readBytes(saveFolder / "brennwerk.zip"), readBytes(servedArchive));
    const auto served = static_cast<qint64>(fs::file_size(servedArchive));
    EXPECT_EQ(dialog->StatusBar->currentMessage(), progress(served, 4));
    EXPECT_EQ(desktop.paths(1).size(), 1);
}

} // namespace

#include "moc_urlsink.cpp"
