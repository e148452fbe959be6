// The about dialog's update check for a German user, against real servers on 127.0.0.1: the
// version file, the question, the download, the save dialog, writing and opening the archive,
// every failure on the way, and the user acting on the dialog while a transfer runs.
#include "dialogtesting.h"
#include "localserver.h"
#include "qtprinters.h"
#include "scripteduser.h"
#include "updatechecktesting.h"
#include "urlsink.h"

#include "about/filenames.h"
#include "about/infodialog.h"

#include "onwindows.h"
#include "platform/regional.h"
#include "tempdir.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using platform::FileVersion;

class UpdateCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QApplication::setApplicationName(QStringLiteral("Brennwerk"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        platform::setRegionalSettings(platform::germanSettings);
    }

    Tinfodialog* dialogFor(const QString& webServer) {
        return openAboutDialog(owner.get(), webServer);
    }

    QString saveFolderFile(const char* name) const { return nativePath(saveFolder / name); }

    LanguageScope german{platform::languageGerman};
    VersionScope installed{FileVersion{1, 1, 0, 0}};
    TempDir saveFolder;
    ScriptedUser user;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    QByteArray archive = sampleBytes(300000);
};

TEST_F(UpdateCheckTest, FromTheFileServerToTheOpenedArchive) {
    const TempDir site;
    std::filesystem::create_directories(site / "download");
    writeBytes(site / "download" / "brennwerk.ver", "1,05\r\n");
    writeBytes(site / "download" / "brennwerk.zip", archive.toStdString());
    FileServer server(nativePath(site.path()));
    const OpenedFiles desktop(QStringLiteral(".zip"));
    user.saveAs = {saveFolderFile("update.exe")};

    Tinfodialog* dialog = dialogFor(server.address());
    dialog->getnewversion->click();

    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0].title, "Bestätigen");
    EXPECT_EQ(user.messages[0].text, question("1,01", "1,05"));
    EXPECT_EQ(user.messages[0].buttons, QStringList({"&Ja", "&Nein"}));
    EXPECT_EQ(user.messages[0].defaultButton, "&Ja") << "Return answers the question with yes";
    EXPECT_EQ(user.messages[1].title, "Informationen");
    EXPECT_EQ(user.messages[1].text, instructions("1,01", "1,05"));
    EXPECT_EQ(user.messages[1].buttons, QStringList({"OK"}));

    ASSERT_EQ(user.saveDialogs.size(), 1u);
    const ShownSaveDialog& save = user.saveDialogs[0];
    EXPECT_EQ(save.folder, QFileInfo(programFile()).absolutePath());
    // The dialog gives its names with forward slashes on Windows too.
    EXPECT_EQ(save.proposedFile,
              QDir::fromNativeSeparators(changeFileExt(programFile(), QStringLiteral(".zip"))));
    EXPECT_EQ(save.nameFilters, QStringList({"Alles (*.*) (*)"}));
    EXPECT_EQ(save.defaultSuffix, "zip");
    // On Windows the platform's own dialog, which leaves the question before replacing a file to
    // the program (it asks about the archive, AnExistingArchiveIsReplacedOnlyWhenTheUserSaysSo);
    // elsewhere Qt's dialog, which asks itself.
    EXPECT_EQ(save.platformDialog, onWindows);
    EXPECT_EQ(save.confirmsOverwrite, !onWindows);

    EXPECT_EQ(filesIn(saveFolder.path()), std::vector<std::string>({"update.zip"}));
    EXPECT_EQ(readBytes(saveFolder / "update.zip"), archive.toStdString());
    EXPECT_EQ(desktop.paths(1),
              QStringList({QDir::fromNativeSeparators(saveFolderFile("update.zip"))}));
    EXPECT_EQ(dialog->StatusBar->currentMessage(), progress(archive.size(), archive.size()));
}

struct VersionFileCase {
    const char* content;
    FileVersion installed;
    QString message; // the one message the check shows
};

TEST_F(UpdateCheckTest, TheVersionFileDecidesWhatTheUserIsAsked) {
    user.answerYes = false;
    const VersionFileCase cases[] = {
        {"1,01\r\n", {1, 1, 0, 0}, sameVersionMessage},
        {"2,1", {2, 10, 0, 0}, sameVersionMessage},
        {"1,14\r\n", {1, 14, 0, 0}, sameVersionMessage}, // neighbouring doubles, the same version
        {"2,28", {2, 28, 0, 0}, sameVersionMessage},
        {"1,15", {1, 14, 0, 0}, question("1,14", "1,15")},
        {"1.01", {1, 1, 0, 0}, question("1,01", "1,00")},     // the run ends at the point
        {"0,99\r\n", {1, 1, 0, 0}, question("1,01", "0,99")}, // lower: asked all the same
        {"3,2 neu", {1, 1, 0, 0}, question("1,01", "3,20")},
        {" 1,05", {1, 1, 0, 0}, connectionMessage}, // no number
        {"v1,05", {1, 1, 0, 0}, connectionMessage},
        {"", {1, 1, 0, 0}, connectionMessage},
        {"1,0,1", {1, 1, 0, 0}, connectionMessage},
    };
    std::vector<UpdateSite> sites;
    for (const VersionFileCase& c : cases)
        sites.push_back({QString::number(sites.size()),
                         {versionPath, answer({}), QByteArray(c.content)},
                         {archivePath, answer({}), archive}});
    ScriptedServer server(routesOf(sites));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].content);
        const QString site = "/" + sites[i].site;
        const VersionScope version(cases[i].installed);
        user.messages.clear();
        dialogFor(server.address() + site)->getnewversion->click();
        EXPECT_EQ(user.messageTexts(), QStringList({cases[i].message}));
        EXPECT_EQ(server.requestCount("HEAD", site + versionPath), 1);
        EXPECT_EQ(server.requestCount("GET", site + versionPath), 1);
        EXPECT_EQ(server.requestCount("GET", site + archivePath), 0);
    }
}

TEST_F(UpdateCheckTest, AnUnreachableVersionFileEndsTheCheckWithTheConnectionMessage) {
    ScriptedServer server({
        {"/missing/download/brennwerk.ver", answer({{"status", 404}}), QByteArray("weg")},
        {"/moved/download/brennwerk.ver",
         answer({{"status", 302}, {"location", "/elsewhere/brennwerk.ver"}}),
         {}},
        {"/elsewhere/brennwerk.ver", answer({}), QByteArray("1,05")},
    });
    QTcpServer unused;
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(unused.serverPort());
    unused.close();

    for (const QString& webServer :
         {server.address() + "/missing", server.address() + "/moved", refused}) {
        SCOPED_TRACE(webServer.toStdString());
        user.messages.clear();
        dialogFor(webServer)->getnewversion->click();
        EXPECT_EQ(user.messageTexts(), QStringList({connectionMessage}));
    }
    EXPECT_EQ(server.requestCount("GET", "/elsewhere/brennwerk.ver"), 0);
}

TEST_F(UpdateCheckTest, WithoutVersionResourceTheCheckEndsSilentlyAfterTheVersionFile) {
    const VersionScope noResource(std::nullopt);
    ScriptedServer server({{versionPath, answer({}), QByteArray("1,05")}});
    dialogFor(server.address())->getnewversion->click();
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(server.requestCount("GET", versionPath), 1);
}

TEST_F(UpdateCheckTest, AFailedArchiveDownloadShowsTheConnectionMessageAndSavesNothing) {
    const Route version{versionPath, answer({}), QByteArray("1,05")};
    ScriptedServer server(routesOf({
        {"status", version, {archivePath, answer({{"status", 500}}), archive}},
        {"dropped", version, {archivePath, answer({{"drop", true}}), archive}},
    }));
    const UrlSink desktop({QStringLiteral("file")});
    for (const char* site : {"/status", "/dropped"}) {
        SCOPED_TRACE(site);
        user.messages.clear();
        dialogFor(server.address() + site)->getnewversion->click();
        EXPECT_EQ(user.messageTexts(), QStringList({question("1,01", "1,05"), connectionMessage}));
    }
    EXPECT_TRUE(user.saveDialogs.empty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

class ServedUpdateTest : public UpdateCheckTest {
protected:
    std::vector<Route> routes() const {
        return {{versionPath, answer({}), QByteArray("1,05\r\n")},
                {archivePath, answer({}), archive}};
    }
};

TEST_F(ServedUpdateTest, ACancelledSaveDialogEndsTheCheckWithoutAWord) {
    ScriptedServer server(routes());
    const UrlSink desktop({QStringLiteral("file")});
    dialogFor(server.address())->getnewversion->click();
    EXPECT_EQ(user.saveDialogs.size(), 1u);
    EXPECT_EQ(user.messageTexts(), QStringList({question("1,01", "1,05")}));
    EXPECT_TRUE(filesIn(saveFolder.path()).empty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ServedUpdateTest, TheSavedFileAlwaysEndsInZip) {
    ScriptedServer server(routes());
    const OpenedFiles desktop(QStringLiteral(".zip"));
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"update.exe", "update.zip"}, {"neu", "neu.zip"}, {"archiv.zip", "archiv.zip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        user.saveAs = {saveFolderFile(c.typed)};
        dialogFor(server.address())->getnewversion->click();
        EXPECT_EQ(readBytes(saveFolder / c.written), archive.toStdString());
        EXPECT_FALSE(std::filesystem::exists(saveFolder / c.typed) &&
                     c.typed != std::string(c.written));
    }
    QStringList written;
    for (const auto& c : cases)
        written << QDir::fromNativeSeparators(saveFolderFile(c.written));
    EXPECT_EQ(desktop.paths(std::size(cases)), written);
}

TEST_F(ServedUpdateTest, AnExistingArchiveIsReplacedOnlyWhenTheUserSaysSo) {
    ScriptedServer server(routes());
    const UrlSink desktop({QStringLiteral("file")});
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        writeBytes(saveFolder / "update.zip", "alt");
        user.replaceExisting = replace;
        user.replaceQuestions.clear();
        // The typed name is another file: the question is about the archive that is written.
        user.saveAs = {saveFolderFile("update.exe"), std::nullopt};
        dialogFor(server.address())->getnewversion->click();
        ASSERT_EQ(user.replaceQuestions.size(), 1u);
        EXPECT_TRUE(user.replaceQuestions[0].text.contains("update.zip"));
        EXPECT_EQ(readBytes(saveFolder / "update.zip"), replace ? archive.toStdString() : "alt");
    }
}

TEST_F(ServedUpdateTest, AFailedWriteShowsTheConnectionMessageAndLeavesNoFile) {
    ScriptedServer server(routes());
    const UrlSink desktop({QStringLiteral("file")});
    user.saveAs = {nativePath(saveFolder / "fehlt" / "update.zip")};
    dialogFor(server.address())->getnewversion->click();
    EXPECT_EQ(user.messageTexts(), QStringList({question("1,01", "1,05"), connectionMessage}));
    EXPECT_TRUE(filesIn(saveFolder.path()).empty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ServedUpdateTest, WithoutAProgramForTheArchiveTheUserIsToldSoAndStillInstructed) {
    ScriptedServer server(routes());
    user.saveAs = {saveFolderFile("update.zip")};
    // No handler for files: the desktop has nothing to open the archive with.
    dialogFor(server.address())->getnewversion->click();
    EXPECT_EQ(user.messageTexts(), QStringList({question("1,01", "1,05"), noUnzipperMessage,
                                                instructions("1,01", "1,05")}));
    EXPECT_EQ(readBytes(saveFolder / "update.zip"), archive.toStdString());
}

TEST_F(UpdateCheckTest, TheProgressShowsTheLowWordOfTheAnnouncedLengthOrMinusOne) {
    const struct {
        QJsonObject archiveAnswer;
        qint64 total;
    } cases[] = {
        {answer({{"length", "none"}}), -1},
        {answer({{"head", answer({{"length", 4294967296.0 + 300000}})}}), 300000},
        {answer({{"head", answer({{"length", 4294967295.0}})}}), -1},
        {answer({{"head", answer({{"length", 2147483648.0}})}}), -2147483648},
    };
    std::vector<UpdateSite> sites;
    for (const auto& c : cases)
        sites.push_back({QString::number(sites.size()),
                         {versionPath, answer({}), QByteArray("1,05")},
                         {archivePath, c.archiveAnswer, archive}});
    ScriptedServer server(routesOf(sites));
    const UrlSink desktop({QStringLiteral("file")});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].total);
        user.saveAs = {saveFolderFile("update.zip")};
        Tinfodialog* dialog = dialogFor(server.address() + "/" + sites[i].site);
        dialog->getnewversion->click();
        EXPECT_EQ(dialog->StatusBar->currentMessage(), progress(archive.size(), cases[i].total));
        EXPECT_EQ(readBytes(saveFolder / "update.zip"), archive.toStdString());
    }
}

TEST_F(ServedUpdateTest, TheWindowPaintsDuringTheTransferAndASecondClickStartsNothing) {
    ScriptedServer server({{versionPath, answer({}), QByteArray("1,05")},
                           {archivePath, answer({{"hold", true}}), archive}});
    // No program for ZIP archives on the test's desktop, on Linux and under Wine alike.
    user.saveAs = {saveFolderFile("update.zip")};
    Tinfodialog* dialog = dialogFor(server.address());
    const OnPartialProgressPainted whilePainted(dialog->StatusBar, [&] {
        dialog->getnewversion->click();
        server.release();
    });
    dialog->getnewversion->click();

    EXPECT_TRUE(whilePainted.acted());
    EXPECT_GT(whilePainted.partialCount(), 0);
    EXPECT_LE(whilePainted.partialCount(), archive.size() / 2);
    EXPECT_EQ(server.requestCount("GET", versionPath), 1);
    EXPECT_EQ(server.requestCount("HEAD", archivePath), 1);
    EXPECT_EQ(server.requestCount("GET", archivePath), 1);
    EXPECT_EQ(user.messageTexts(), QStringList({question("1,01", "1,05"), noUnzipperMessage,
                                                instructions("1,01", "1,05")}));
    EXPECT_EQ(readBytes(saveFolder / "update.zip"), archive.toStdString());
}

// Every text the status bar shows, in order (a text repeated at once shows once).
class ShownStatusTexts {
public:
    explicit ShownStatusTexts(QStatusBar* statusBar) {
        QObject::connect(statusBar, &QStatusBar::messageChanged, &receiver_,
                         [this](const QString& text) { texts.append(text); });
    }
    QStringList texts;

private:
    QObject receiver_;
};

// Each request reports when its answer's header comes, with the length known at that time: the
// version file's HEAD before any length is known, the archive's HEAD with the version file's.
TEST_F(ServedUpdateTest, EveryRequestShowsItsProgressHeadRequestsIncluded) {
    ScriptedServer server(routes());
    const UrlSink desktop({QStringLiteral("file")});
    user.saveAs = {saveFolderFile("update.zip")};
    Tinfodialog* dialog = dialogFor(server.address());
    const ShownStatusTexts shown(dialog->StatusBar);
    dialog->getnewversion->click();

    const QStringList start = {progress(0, 0), progress(0, 6), progress(6, 6), progress(0, 6),
                               progress(0, archive.size())};
    ASSERT_GT(shown.texts.size(), start.size());
    EXPECT_EQ(shown.texts.mid(0, start.size()), start);
    EXPECT_EQ(shown.texts.back(), progress(archive.size(), archive.size()));
    EXPECT_EQ(readBytes(saveFolder / "update.zip"), archive.toStdString());
}

TEST_F(ServedUpdateTest, EscapeDuringATransferLeavesTheCheckRunning) {
    ScriptedServer server({{versionPath, answer({}), QByteArray("1,05")},
                           {archivePath, answer({{"hold", true}}), archive}});
    // No program for ZIP archives on the test's desktop, on Linux and under Wine alike.
    user.saveAs = {saveFolderFile("update.zip")};
    QPointer<Tinfodialog> dialog = dialogFor(server.address());
    const OnPartialProgressPainted whilePainted(dialog->StatusBar, [&] {
        pressEscape(*dialog);
        server.release();
    });
    dialog->getnewversion->click();
    deleteClosedWindows();

    EXPECT_TRUE(whilePainted.acted());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(user.messageTexts(), QStringList({question("1,01", "1,05"), noUnzipperMessage,
                                                instructions("1,01", "1,05")}));
    EXPECT_EQ(readBytes(saveFolder / "update.zip"), archive.toStdString());
}

TEST_F(UpdateCheckTest, ClosingDuringATransferEndsTheCheckAndFreesTheDialogAfterwards) {
    // The version file is long enough to be caught in its transfer only where it is held.
    const QByteArray heldVersion = QByteArray("1,05\r\n") + QByteArray(200000, ' ');
    ScriptedServer server(routesOf({
        {"version",
         {versionPath, answer({{"hold", true}}), heldVersion},
         {archivePath, answer({}), archive}},
        {"archive",
         {versionPath, answer({}), QByteArray("1,05")},
         {archivePath, answer({{"hold", true}}), archive}},
    }));
    const struct {
        const char* site;
        QStringList messages;
    } transfers[] = {{"/version", {}}, {"/archive", {question("1,01", "1,05")}}};
    const UrlSink desktop({QStringLiteral("file")});
    for (const auto& t : transfers) {
        for (const ClosingWay& w : closingWays) {
            SCOPED_TRACE(std::string(t.site) + ", " + w.name);
            user.messages.clear();
            QPointer<Tinfodialog> dialog = dialogFor(server.address() + t.site);
            const OnPartialProgressPainted whilePainted(dialog->StatusBar,
                                                        [&] { w.close(*dialog); });
            dialog->getnewversion->click();
            EXPECT_TRUE(whilePainted.acted());
            deleteClosedWindows();
            EXPECT_TRUE(dialog.isNull());
            EXPECT_EQ(user.messageTexts(), t.messages);
        }
    }
    EXPECT_TRUE(user.saveDialogs.empty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(filesIn(saveFolder.path()).empty());
}

} // namespace

#include "moc_urlsink.cpp"
