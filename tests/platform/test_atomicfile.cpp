// Saving whole or not at all: replacement through a temporary file, rights, links, leftovers of
// killed saves, and the German failures, on real files in a temporary folder.
#include "filestesting.h"

#include "platform/atomicfile.h"
#include "platform/filecalls.h"
#include "platform/temporaryname.h"

#include "filesizelimit.h"
#include "tempdir.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#ifndef _WIN32
#include "../faults/ordinaryuser.h"
#endif

namespace {

using namespace filestesting;

using AtomicFileTest = FilesTest;

// Exercises saving, reading, copying and appending on real files, and mostly judges the whole
// folder instead of the target alone. The usual course is to lay out files, take a snapshot, act
// and compare again, so that a stray temporary file or a changed neighbour shows up. Failed saves
// and reads arrive as FileError, whose text fileErrorOf returns; copying and appending report
// failure by returning false. Links and folder rights are tested outside Windows, where tests of
// the same names are skipped instead.
TEST_F(AtomicFileTest, ReplacesTheFileKeepsItsRightsAndLeavesNothingElse) {
    const fs::path target = file("brennwerk.ini");
    writeBytes(target, "alt");
    // Owner-only rights are narrower than a new file usually gets, so a replacement that did not
    // take over the old rights would be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    // The explicit length of 12 (3 + 1 + 8) carries the zero byte along; built from the pointer
    // alone, the string would end after "neu".
    writeFileAtomically(target, std::string("neu\0mit Null", 12));

    EXPECT_EQ(readWholeFile(target), std::string("neu\0mit Null", 12));
    if constexpr (!onWindows) { // Windows files have no rights of owner, group and others
        EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(snapshot(folder_).size(), 1u);
}

// A save killed half-way leaves its temporary file; a later save of the same file clears such
// leftovers once they are an hour old, and nothing else: the user's own files named like
// temporaries stay, and so does a younger temporary, which may be another save's.
TEST_F(AtomicFileTest, TheNextSaveRemovesWhatAKilledSaveLeftBehind) {
    using namespace std::chrono_literals;
    const fs::path target = file("brennwerk.ini");
    const fs::path leftovers[] = {file(".brennwerk.ini.brennwerk-0badf00d.tmp"),
                                  temporaryNameFor(target, 0),
                                  temporaryNameFor(target, 0xFFFFFFFF)};
    const fs::path recent = temporaryNameFor(target, 0x12345678);
    std::vector<std::string> strangers = {"brennwerk.ini.1234.tmp",
                                          "brennwerk.ini.tmp",
                                          "brennwerk.ini.brennwerk-0badf00d.tmp",
                                          ".brennwerk.ini.brennwerk-.tmp",
                                          ".brennwerk.ini.brennwerk-0badf00g.tmp",
                                          ".brennwerk.ini.brennwerk-0badf00d0.tmp",
                                          ".brennwerk.ini.brennwerk-0badf00d.tmp.x",
                                          ".brennwerk.bak.brennwerk-0badf00d.tmp",
                                          "..brennwerk.ini.brennwerk-0badf00d.tmp",
                                          "taetigkeiten.ini"};
    // A folder that ignores case (Windows) holds no second file of a leftover's name in capitals.
    if (!onWindows)
        strangers.push_back(".brennwerk.ini.brennwerk-0BADF00D.tmp");
    for (const fs::path& leftover : leftovers) {
        writeBytes(leftover, "halb");
        makeOlder(leftover, 61min);
    }
    writeBytes(recent, "jung");
    makeOlder(recent, 50min);
    for (const std::string& name : strangers)
        writeBytes(file(name), "fremd");

    writeFileAtomically(target, "neu");

    std::map<std::string, std::string> expected = {{"brennwerk.ini", "neu"},
                                                   {pathToUtf8(recent.filename()), "jung"}};
    for (const std::string& name : strangers)
        expected[name] = "fremd";
    EXPECT_EQ(snapshot(folder_), expected);
}

// Two copies of the program may save the same file at once, each its values at its own end: the
// clean-up of the one leaves alone the temporary file that the other is writing, and the file
// then holds what the copy that finished last wrote.
TEST_F(AtomicFileTest, ASecondCopysSaveGoesOnWhileTheFirstOneClearsUp) {
    const fs::path target = file("brennwerk.ini");
    writeBytes(target, "alt");
    const fs::path othersTemporary = temporaryNameFor(target, 0x2c0b1e5);
    std::error_code error;
    FileHandle others = createNewFile(othersTemporary, error);
    ASSERT_TRUE(others) << error.message();
    ASSERT_GE(std::fputs("zweite Kopie", others.get()), 0);

    writeFileAtomically(target, "erste Kopie");
    EXPECT_EQ(readWholeFile(target), "erste Kopie");

    ASSERT_EQ(std::fclose(others.release()), 0);
    EXPECT_FALSE(renameOver(othersTemporary, target));
    EXPECT_EQ(snapshot(folder_),
              (std::map<std::string, std::string>{{"brennwerk.ini", "zweite Kopie"}}));
}

// The targets fail for different reasons: a file stands where a folder is needed, the folder is
// missing, or the target itself is a folder. A save that wrongly succeeds is caught too, because
// fileErrorOf then returns "(kein FileError)".
TEST_F(AtomicFileTest, FailedWriteKeepsEverythingAsItWas) {
    writeBytes(file("datei"), "Inhalt");
    fs::create_directory(file("ordner"));
    writeBytes(file("ordner") / "drin.txt", "drin");
    struct Case {
        fs::path target;
        const char* reason;
    };
    const Case cases[] = {
        {file("datei") / "x.ini", fileInPathReason},
        {file("fehlt") / "x.ini", "Das System kann den angegebenen Pfad nicht finden"},
        {file("ordner"), folderAsFileReason}, // fails only at the rename
    };
    // Taken once after the set-up and compared after every case, so a leftover is reported with
    // the target that caused it.
    const auto before = snapshot(folder_);
    for (const Case& c : cases) {
        EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(c.target, "neu"); }),
                  writeFailure(c.target, c.reason));
        EXPECT_EQ(snapshot(folder_), before) << c.target;
    }
}

// A file size limit makes the write itself fail half-way, as a full disk would.
TEST_F(AtomicFileTest, WriteFailingHalfWayKeepsTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << fileSizeLimitMissing;
#else
    const fs::path target = file("brennwerk.ini");
    writeBytes(target, "[Check]\r\nWroteSuccesful=1\r\n\r\n");
    const auto before = snapshot(folder_);

    std::string message;
    {
        // 1 << 20 is 1,048,576 bytes, far above the limit of 4096, so the write cannot finish. The
        // limit is confined to this block, while the message is declared outside it to be checked
        // afterwards.
        const FileSizeLimit smallLimit(4096);
        message = fileErrorOf([&] { writeFileAtomically(target, std::string(1 << 20, 'x')); });
    }

    EXPECT_EQ(message, writeFailure(target, "Die Datei ist zu groß"));
    EXPECT_EQ(snapshot(folder_), before);
#endif
}

TEST_F(AtomicFileTest, ReadingFailsWithAGermanMessage) {
    fs::create_directory(file("ordner"));
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {file("fehlt.ini"), "Die Datei wurde nicht gefunden"},
        {file("fehlt") / "x.ini", "Das System kann den angegebenen Pfad nicht finden"},
        {file("ordner"), folderAsFileReason},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileErrorOf([&] { readWholeFile(c.file); }), readFailure(c.file, c.reason));
    }
}

// An existing backup is overwritten on success. On failure the result is false and nothing
// changes.
TEST_F(AtomicFileTest, CopyFileOverReportsFailureInsteadOfRaising) {
    writeBytes(file("brennwerk.ini"), "neu");
    writeBytes(file("brennwerk.bak"), "alt");
    fs::create_directory(file("ordner"));

    EXPECT_TRUE(copyFileOver(file("brennwerk.ini"), file("brennwerk.bak")));
    EXPECT_EQ(readBytes(file("brennwerk.bak")), "neu");

    const auto before = snapshot(folder_);
    // A missing source must not cost the old backup: it still has to hold "neu" from the
    // successful copy.
    EXPECT_FALSE(copyFileOver(file("fehlt.ini"), file("brennwerk.bak")));
    EXPECT_FALSE(copyFileOver(file("brennwerk.ini"), file("ordner")));
    EXPECT_EQ(snapshot(folder_), before);
}

// The bug report is a log: each entry goes at its end, the first one makes the file.
TEST_F(AtomicFileTest, AppendingAddsAtTheEndAndMakesAMissingFile) {
    const fs::path log = file("bugreport.txt");
    EXPECT_TRUE(appendToFile(log, "erster\r\n"));
    EXPECT_TRUE(appendToFile(log, "zweiter\r\n"));
    EXPECT_EQ(readBytes(log), "erster\r\nzweiter\r\n");

    writeBytes(file("datei"), "x");
    const auto before = snapshot(folder_);
    // Two targets that cannot be opened for appending: a path that leads through the plain file
    // "datei", and a folder.
    EXPECT_FALSE(appendToFile(file("datei") / "bugreport.txt", "x"));
    EXPECT_FALSE(appendToFile(folder_, "x"));
    EXPECT_EQ(snapshot(folder_), before);
}

#ifndef _WIN32 // Windows makes links only with the developer mode or an administrator's rights
// A save through a link replaces the file at the end of the chain and leaves every link as it is.
TEST_F(AtomicFileTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
    struct Link {
        const char* name;
        fs::path pointsTo;
    };
    struct Case {
        std::vector<Link> links;
        const char* saved; // the name the save is given
        const char* target;
        bool targetExists;
    };
    // An absolute link, a relative one, a chain of two and a link whose target does not exist yet.
    // Relative links count from the link's own folder: tief/kette.ini leads by
    // "../kette-mitte.ini" to kette-mitte.ini in the test folder, and from there to
    // echt/kette.ini.
    const Case cases[] = {
        {{{"absolut.ini", file("echt/absolut.ini")}}, "absolut.ini", "echt/absolut.ini", true},
        {{{"relativ.ini", "echt/relativ.ini"}}, "relativ.ini", "echt/relativ.ini", true},
        {{{"tief/kette.ini", "../kette-mitte.ini"}, {"kette-mitte.ini", "echt/kette.ini"}},
         "tief/kette.ini",
         "echt/kette.ini",
         true},
        {{{"neu.ini", "echt/neu.ini"}}, "neu.ini", "echt/neu.ini", false},
    };
    fs::create_directories(file("echt"));
    fs::create_directories(file("tief"));
    // The snapshot lists folders as well, so both must be expected along with the links and files
    // added below.
    std::map<std::string, std::string> expected = {{"echt", "/"}, {"tief", "/"}};
    for (const Case& c : cases) {
        for (const Link& link : c.links) {
            fs::create_symlink(link.pointsTo, file(link.name));
            expected[link.name] = "-> " + link.pointsTo.string();
        }
        if (c.targetExists) {
            writeBytes(file(c.target), "alt");
            fs::permissions(file(c.target), fs::perms::owner_read | fs::perms::owner_write);
        }
        expected[c.target] = "neu";
    }

    // The saves start only when all links and files exist, so a single snapshot at the end covers
    // every case and any effect of one save on another's files.
    for (const Case& c : cases)
        writeFileAtomically(file(c.saved), "neu");

    EXPECT_EQ(snapshot(folder_), expected) << "no link became a file, no temporary file is left";
    // The old file at the end of the chain had these rights, so they must come from it and not
    // from a link or a new file's defaults.
    EXPECT_EQ(fs::status(file("echt/kette.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// Three dead ends: two links that point at each other, a link to a read-only file and a link to a
// folder. The message must name the link the save was given, not what it points to.
TEST_F(AtomicFileTest, ALinkThatLeadsNowhereWritableKeepsEverythingAsItWas) {
    fs::create_symlink("schleife-b.ini", file("schleife-a.ini"));
    fs::create_symlink("schleife-a.ini", file("schleife-b.ini"));
    writeBytes(file("geschützt.ini"), "alt");
    // On POSIX systems a rename needs rights on the folder, not on the file it replaces. The
    // refusal expected here therefore does not come from the rename by itself.
    fs::permissions(file("geschützt.ini"), fs::perms::owner_read);
    fs::create_symlink("geschützt.ini", file("zum-geschützten.ini"));
    fs::create_directory(file("ordner"));
    fs::create_symlink("ordner", file("zum-ordner.ini"));
    struct Case {
        const char* link;
        const char* reason;
    };
    const Case cases[] = {
        {"schleife-a.ini", "Zu viele Ebenen symbolischer Verknüpfungen"},
        {"zum-geschützten.ini", "Zugriff verweigert"},
        {"zum-ordner.ini", "Ist ein Verzeichnis"},
    };
    const auto before = snapshot(folder_);
    for (const Case& c : cases) {
        EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(file(c.link), "neu"); }),
                  writeFailure(file(c.link), c.reason));
        EXPECT_EQ(snapshot(folder_), before) << c.link;
    }
}

// The file is only ever replaced whole, through a new file beside it; a folder that takes no new
// file keeps even a writable file as it is, and the message names the folder.
TEST_F(AtomicFileTest, AFolderThatTakesNoNewFileKeepsItsFilesAndSaysWhy) {
    const fs::path locked = file("gesperrt");
    fs::create_directory(locked);
    writeBytes(locked / "beschreibbar.ini", "alt");
    // Everyone may write this file, so only the folder's rights can stand in the way of the save.
    fs::permissions(locked / "beschreibbar.ini", fs::perms::all);
    writeBytes(locked / "nur-lesbar.ini", "alt");
    fs::permissions(locked / "nur-lesbar.ini", fs::perms::owner_read | fs::perms::others_read);
    // The link lies outside the locked folder, yet the reason must name the folder of the file it
    // points to, because the new file would be made there.
    fs::create_symlink(locked / "beschreibbar.ini", file("verknüpft.ini"));
    // Files can be listed and reached, but no name can be added. The rights for others matter when
    // the ordinary user is not the folder's owner.
    const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(locked, readAndEnter);
    // This longer reason is expected only where the file itself is writable and the refusal would
    // otherwise puzzle the user. The read-only and the missing file get the short "Zugriff
    // verweigert".
    const std::string folderReason = "Zugriff verweigert im Ordner \"" + locked.string() +
                                     "\" (die Datei wird über eine neue Datei im selben Ordner "
                                     "ersetzt)";
    struct Case {
        fs::path saved;
        std::string reason;
    };
    const Case cases[] = {
        {locked / "beschreibbar.ini", folderReason},
        {file("verknüpft.ini"), folderReason},
        {locked / "nur-lesbar.ini", "Zugriff verweigert"},
        {locked / "neu.ini", "Zugriff verweigert"},
    };
    const auto before = snapshot(folder_);
    bool lockedOut = false;
    {
        const AsOrdinaryUser ordinaryUser;
        // Tries to create a file to learn whether the folder is really locked for this user. If
        // that works, the cases prove nothing: the loop ends at once and the test is skipped
        // below.
        lockedOut = !std::ofstream(locked / "probe");
        for (const Case& c : cases) {
            if (!lockedOut)
                break;
            EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(c.saved, "neu"); }),
                      writeFailure(c.saved, c.reason));
            EXPECT_EQ(snapshot(folder_), before) << c.saved;
        }
    }
    // Deleting entries needs write permission on their folder, so it is given back before the test
    // ends. It must come before GTEST_SKIP, which returns from the test.
    fs::permissions(locked, fs::perms::owner_all);
    if (!lockedOut)
        GTEST_SKIP() << "this user may write into any folder";
}
#else
// Links need the developer mode or an administrator's rights on Windows, folder rights the
// POSIX permissions of a user other than the owner.
constexpr const char* noLinksOrFolderRights =
    "Windows makes links only with the developer mode or an administrator's rights, and the "
    "tests lock a folder with POSIX permissions";

// Stands in under the same name, so that a Windows run lists the test as skipped instead of not at
// all.
TEST_F(AtomicFileTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
    GTEST_SKIP() << noLinksOrFolderRights;
}

TEST_F(AtomicFileTest, ALinkThatLeadsNowhereWritableKeepsEverythingAsItWas) {
    GTEST_SKIP() << noLinksOrFolderRights;
}

TEST_F(AtomicFileTest, AFolderThatTakesNoNewFileKeepsItsFilesAndSaysWhy) {
    GTEST_SKIP() << noLinksOrFolderRights;
}
#endif

// Writes through pathFromUtf8 but reads through a u8 literal. Using the same conversion both ways
// could hide an error that cancels itself out.
TEST_F(AtomicFileTest, Utf8PathsNameTheRealFile) {
    const fs::path target = folder_ / pathFromUtf8("Küche spülen.ini");
    writeFileAtomically(target, "x");
    EXPECT_EQ(readBytes(folder_ / fs::path(u8"Küche spülen.ini")), "x");
    EXPECT_EQ(pathToUtf8(target.filename()), "Küche spülen.ini");
}

// Uses its own TempDir instead of the fixture, so the fixture's code page and number settings are
// not applied here. It also runs on Windows, unlike the link test with a read-only target.
TEST(ReadOnlyFiles, AReadOnlyFileIsNotReplaced) {
    TempDir folder;
    const std::filesystem::path file = folder / "brennwerk.ini";
    writeBytes(file, "alt");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    try {
        platform::writeFileAtomically(file, "neu");
        // Records the failure without leaving the test, so the content and the number of files are
        // still checked.
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const platform::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("Zugriff verweigert"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(readBytes(file), "alt");
    // Counts the folder's entries: exactly one means that the refused save left no temporary file
    // beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
