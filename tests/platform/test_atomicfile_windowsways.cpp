// Saving where Windows differs: a file that another program holds open without sharing it, and
// folders whose paths are longer than the 260 characters of Windows' ordinary file calls.
#include "filestesting.h"

#include "platform/atomicfile.h"
#include "platform/filecalls.h"
#include "platform/inifile.h"
#include "platform/temporaryname.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include "platform/extendedpath.h"
#include "platform/windowsapi.h"
#endif

namespace {

using namespace filestesting;

const std::string heldReason =
    "Sie wird von einem anderen Programm verwendet. Schließen Sie sie dort und versuchen Sie es "
    "erneut";

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& entry : entriesOf(folder))
        names.push_back(pathToUtf8(entry.filename()));
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
// Another program's hold on a file, as a word processor or a virus scanner has it: open with the
// given sharing (0: none) until released.
class FileHold {
public:
    FileHold(const fs::path& file, DWORD sharing)
        : handle_(CreateFileW(extendedLengthPath(file).c_str(), GENERIC_READ, sharing, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    ~FileHold() { release(); }

    bool holds() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (holds())
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

bool hasTemporaryOf(const fs::path& target) {
    const std::vector<fs::path> entries = entriesOf(target.parent_path());
    return std::any_of(entries.begin(), entries.end(),
                       [&](const fs::path& entry) { return isTemporaryFileOf(target, entry); });
}

constexpr std::chrono::milliseconds holdingOn(200); // far within the patience of a save

// Releases the hold a moment after the call that starts now has met it.
std::thread releaseSoon(FileHold& hold) {
    return std::thread([&hold] {
        std::this_thread::sleep_for(holdingOn);
        hold.release();
    });
}

// Releases the hold a moment after the save has written its new file: the save is then replacing
// the target and meets the hold at least once.
std::thread releaseDuringTheReplacement(FileHold& hold, const fs::path& target) {
    return std::thread([&hold, target] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!hasTemporaryOf(target) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(holdingOn);
        hold.release();
    });
}

using HeldFileTest = FilesTest;

// Held for the whole save, with each sharing that forbids replacing it: the save says who is in
// the way and leaves the old file whole and nothing beside it.
TEST_F(HeldFileTest, AFileHeldForTheWholeSaveStaysWholeAndTheMessageSaysWhy) {
    const fs::path target = file("Bericht.rtf");
    const DWORD sharings[] = {0, FILE_SHARE_READ, FILE_SHARE_READ | FILE_SHARE_WRITE};
    for (const DWORD sharing : sharings) {
        writeBytes(target, "alt");
        {
            const FileHold hold(target, sharing);
            ASSERT_TRUE(hold.holds());
            EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(target, "neu"); }),
                      writeFailure(target, heldReason))
                << "sharing " << sharing;
        }
        EXPECT_EQ(snapshot(folder_), (std::map<std::string, std::string>{{"Bericht.rtf", "alt"}}))
            << "sharing " << sharing;
    }
}

TEST_F(HeldFileTest, AFileReleasedWhileTheSaveWaitsGetsTheNewContent) {
    const fs::path target = file("Bericht.rtf");
    writeBytes(target, "alt");
    FileHold hold(target, 0);
    ASSERT_TRUE(hold.holds());
    std::thread releaser = releaseDuringTheReplacement(hold, target);

    EXPECT_NO_THROW(writeFileAtomically(target, "neu"));
    releaser.join();

    EXPECT_EQ(snapshot(folder_), (std::map<std::string, std::string>{{"Bericht.rtf", "neu"}}));
}

// The settings file and its backup: a held file is not read (the message says so), a held backup
// is not replaced, and a hold released soon is waited for.
TEST_F(HeldFileTest, SettingsAndTheirBackupWaitForAHeldFile) {
    const fs::path settings = file("brennwerk.ini");
    const fs::path backup = file("brennwerk.bak");
    writeBytes(settings, "[Check]\r\nWroteSuccesful=1\r\n");
    writeBytes(backup, "alt");
    {
        const FileHold hold(settings, 0);
        EXPECT_EQ(fileErrorOf([&] { const IniFile unreadable(settings); }),
                  readFailure(settings, heldReason));
    }
    {
        const FileHold hold(backup, FILE_SHARE_READ);
        EXPECT_FALSE(copyFileOver(settings, backup));
    }
    EXPECT_EQ(readBytes(backup), "alt");
    {
        FileHold hold(settings, 0);
        std::thread releaser = releaseSoon(hold);
        EXPECT_TRUE(copyFileOver(settings, backup));
        releaser.join();
    }
    EXPECT_EQ(readBytes(backup), readBytes(settings));
    {
        IniFile ini(settings);
        ini.writeInteger("Check", "WroteSuccesful", 0);
        const FileHold hold(settings, FILE_SHARE_READ);
        EXPECT_EQ(fileErrorOf([&] { ini.updateFile(); }), writeFailure(settings, heldReason));
    }
    EXPECT_EQ(snapshot(folder_),
              (std::map<std::string, std::string>{{"brennwerk.bak", readBytes(settings)},
                                                  {"brennwerk.ini", readBytes(settings)}}));
}

TEST_F(HeldFileTest, TheBugReportWaitsForAHeldFile) {
    const fs::path log = file("bugreport.txt");
    writeBytes(log, "alt\r\n");
    {
        const FileHold hold(log, FILE_SHARE_READ);
        EXPECT_FALSE(appendToFile(log, "verloren\r\n"));
    }
    {
        FileHold hold(log, 0);
        std::thread releaser = releaseSoon(hold);
        EXPECT_TRUE(appendToFile(log, "neu\r\n"));
        releaser.join();
    }
    EXPECT_EQ(readBytes(log), "alt\r\nneu\r\n");
}

TEST(ExtendedLengthPaths, TheSystemFormOfAPath) {
    struct Case {
        std::wstring fullPath;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"C:\\Users\\Jörg\\Bericht.rtf", L"\\\\?\\C:\\Users\\Jörg\\Bericht.rtf"},
        {L"\\\\server\\freigabe\\Bericht.rtf", L"\\\\?\\UNC\\server\\freigabe\\Bericht.rtf"},
        {L"\\\\?\\C:\\schon\\lang.rtf", L"\\\\?\\C:\\schon\\lang.rtf"},
        {L"\\\\?\\UNC\\server\\freigabe\\x", L"\\\\?\\UNC\\server\\freigabe\\x"},
        {L"\\\\.\\COM1", L"\\\\.\\COM1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extendedLengthForm(c.fullPath), c.expected);

    EXPECT_EQ(extendedLengthPath(fs::path(L"C:/Users/./Jörg/../Ute/Bericht.rtf")),
              L"\\\\?\\C:\\Users\\Ute\\Bericht.rtf");
    const fs::path current = fs::current_path();
    EXPECT_EQ(extendedLengthPath(fs::path(L"unter\\Bericht.rtf")),
              extendedLengthForm((current / L"unter\\Bericht.rtf").native()));
}
#else
TEST(HeldFileTest, OnlyWindowsLetsAProgramHoldAFile) {
    GTEST_SKIP() << "only Windows keeps a file that another program holds from being replaced";
}
#endif

// Nested folders up to a path of the given length, made with the same calls as the saves (the
// ordinary calls end at 260 characters on Windows).
fs::path makeFolderOfLength(const fs::path& base, std::size_t length) {
    fs::path folder = base;
    for (int level = 0; pathToUtf8(folder).size() < length; ++level) {
        const std::size_t missing = length - pathToUtf8(folder).size() - 1;
        folder /= std::string(missing <= 60 ? missing : 50, static_cast<char>('a' + level));
#ifdef _WIN32
        if (!CreateDirectoryW(extendedLengthPath(folder).c_str(), nullptr))
            return {};
#else
        fs::create_directory(folder);
#endif
    }
    return folder;
}

void removeFolderTree(const fs::path& base, const fs::path& deepest) {
    for (fs::path folder = deepest; folder != base; folder = folder.parent_path()) {
        for (const fs::path& entry : entriesOf(folder))
            removeFile(entry);
#ifdef _WIN32
        RemoveDirectoryW(extendedLengthPath(folder).c_str());
#else
        fs::remove(folder);
#endif
    }
}

using LongPathTest = FilesTest;

// A report saved deep down: written, read back, and the leftovers of a killed save cleared; a
// failure names the folder as the user knows it.
TEST_F(LongPathTest, AFileDeepDownIsSavedReadAndClearedUp) {
    // From the folders whose report's temporary name first passes 260 characters up.
    const std::size_t folderLengths[] = {220, 250, 300, 400};
    for (const std::size_t length : folderLengths) {
        const fs::path folder = makeFolderOfLength(folder_, length);
        ASSERT_FALSE(folder.empty()) << length;
        ASSERT_EQ(pathToUtf8(folder).size(), length);
        const fs::path report = folder / "Energiebedarf-Bericht.rtf";
        const fs::path leftover = temporaryNameFor(report, 0x0badf00d);
        std::error_code error;
        ASSERT_TRUE(createNewFile(leftover, error)) << error.message();

        writeFileAtomically(report, "{\\rtf1 alt}");
        writeFileAtomically(report, "{\\rtf1 neu}");
        EXPECT_EQ(readWholeFile(report), "{\\rtf1 neu}") << length;
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Energiebedarf-Bericht.rtf"}) << length;
        EXPECT_TRUE(copyFileOver(report, folder / "Kopie.rtf"));
        EXPECT_EQ(readWholeFile(folder / "Kopie.rtf"), "{\\rtf1 neu}") << length;

        const fs::path nowhere = folder / "fehlt" / "Bericht.rtf";
        EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(nowhere, "neu"); }),
                  writeFailure(nowhere, "Das System kann den angegebenen Pfad nicht finden"));

        removeFolderTree(folder_, folder);
        EXPECT_TRUE(fs::is_empty(folder_)) << length;
    }
}

} // namespace
