// The update archive's save dialog on its own, in both kinds: the platform's own dialog (Windows)
// and Qt's (elsewhere), each on every system. The scripted user answers Qt's widgets, which stand
// in for the platform's dialog with the options the program gave it; the platform's dialog
// itself cannot be answered by a test (on Windows it is the system's, also under Wine).
#include "scripteduser.h"
#include "updatechecktesting.h"

#include "about/archivesavedialog.h"
#include "tempdir.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ArchiveDialogChoice, ThePlatformsOwnOnWindowsAndQtsElsewhere) {
#ifdef _WIN32
    EXPECT_EQ(archiveDialogOfThisSystem(), ArchiveDialog::Platform);
#else
    EXPECT_EQ(archiveDialogOfThisSystem(), ArchiveDialog::Qt);
#endif
}

struct DialogKind {
    const char* name;
    ArchiveDialog dialog;
    bool platformDialog;    // the platform's own dialog allowed
    bool confirmsOverwrite; // the dialog itself asks before replacing a file
};
// The platform's dialog would ask about the typed name: the program asks after it, about the
// archive.
const DialogKind kinds[] = {{"platform's", ArchiveDialog::Platform, true, false},
                            {"Qt's", ArchiveDialog::Qt, false, true}};

class ArchiveSaveDialogTest : public ::testing::Test {
protected:
    QString ask(ArchiveDialog dialog) {
        return QDir::fromNativeSeparators(
            askArchiveFileName(&owner, QStringLiteral("Alles (*.*)|*.*"),
                               nativePath(folder / "brennwerk.zip"), dialog));
    }
    // The dialog gives its names with forward slashes on Windows too.
    QString inFolder(const char* name) const {
        return QDir::fromNativeSeparators(nativePath(folder / name));
    }

    TempDir folder;
    QWidget owner;
    ScriptedUser user;
};

TEST_F(ArchiveSaveDialogTest, ProposesTheFileInItsFolderAndGivesTheArchivesName) {
    const struct {
        const char* typed;
        const char* archive;
    } names[] = {{"update.exe", "update.zip"}, {"neu", "neu.zip"}, {"archiv.zip", "archiv.zip"}};
    for (const DialogKind& kind : kinds) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(kind.name) + " " + name.typed);
            user.saveDialogs.clear();
            user.saveAs = {nativePath(folder / name.typed)};
            EXPECT_EQ(ask(kind.dialog), inFolder(name.archive));
            ASSERT_EQ(user.saveDialogs.size(), 1u);
            const ShownSaveDialog& shown = user.saveDialogs[0];
            EXPECT_EQ(shown.folder, QDir(nativePath(folder.path())).absolutePath());
            EXPECT_EQ(shown.proposedFile, inFolder("brennwerk.zip"));
            EXPECT_EQ(shown.nameFilters, QStringList({"Alles (*.*) (*)"}));
            EXPECT_EQ(shown.defaultSuffix, "zip");
            EXPECT_EQ(shown.platformDialog, kind.platformDialog);
            EXPECT_EQ(shown.confirmsOverwrite, kind.confirmsOverwrite);
        }
    }
    EXPECT_TRUE(user.replaceQuestions.empty());
}

// The typed name is another file than the existing archive: the question is about the archive,
// and who says no chooses again, from the archive's name; cancelling then gives no name.
TEST_F(ArchiveSaveDialogTest, AnExistingArchiveIsReplacedOnlyWhenTheUserSaysSo) {
    writeBytes(folder / "update.zip", "alt");
    for (const DialogKind& kind : kinds) {
        for (const bool replace : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (replace ? " replace" : " keep"));
            user.saveDialogs.clear();
            user.replaceQuestions.clear();
            user.replaceExisting = replace;
            user.saveAs = {nativePath(folder / "update.exe"), std::nullopt};
            EXPECT_EQ(ask(kind.dialog), replace ? inFolder("update.zip") : QString());
            ASSERT_EQ(user.replaceQuestions.size(), 1u);
            EXPECT_EQ(user.replaceQuestions[0].title, QFileDialog::tr("Save As"));
            EXPECT_EQ(user.replaceQuestions[0].text,
                      QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                          .arg(QStringLiteral("update.zip")));
            ASSERT_EQ(user.saveDialogs.size(), replace ? 1u : 2u);
            if (!replace) {
                EXPECT_EQ(user.saveDialogs[1].proposedFile, inFolder("update.zip"));
            }
        }
    }
    EXPECT_EQ(readBytes(folder / "update.zip"), "alt");
}

} // namespace
