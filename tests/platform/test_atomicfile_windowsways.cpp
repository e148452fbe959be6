// Saving where Windows differs: a file that another program holds open without sharing it, and
// folders whose paths are longer than the 260 characters of Windows' ordinary file calls.
#include "deepfolders.h"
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

#include <aclapi.h>
#include <sddl.h>

#include <cstdint>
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

// The access control list in the system's text form (SDDL), and the owner's SID.
std::wstring securityText(const std::wstring& file, SECURITY_INFORMATION part) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, part, nullptr, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return L"(unlesbar)";
    LPWSTR text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, part, &text,
                                                         nullptr);
    const std::wstring result = text != nullptr ? text : L"(unlesbar)";
    LocalFree(text);
    LocalFree(descriptor);
    return result;
}

std::wstring accessControlListOf(const std::wstring& file) {
    return securityText(file, DACL_SECURITY_INFORMATION);
}

std::wstring ownerOf(const std::wstring& file) {
    const std::wstring owner = securityText(file, OWNER_SECURITY_INFORMATION);
    return owner.substr(owner.find(L':') + 1); // "O:S-1-5-…"
}

DWORD setAccessControlList(const std::wstring& file, const std::wstring& sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return GetLastError();
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted);
    const DWORD result =
        SetNamedSecurityInfoW(const_cast<LPWSTR>(file.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, list, nullptr);
    LocalFree(descriptor);
    return result;
}

std::int64_t ticksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

std::int64_t creationTimeOf(const std::wstring& file) {
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &facts);
    return ticksOf(facts.ftCreationTime);
}

void setCreationTime(const std::wstring& file, const FILETIME& time) {
    const HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    SetFileTime(handle, &time, nullptr, nullptr);
    CloseHandle(handle);
}

void writeStream(const std::wstring& stream, std::string_view bytes) {
    const HANDLE handle = CreateFileW(stream.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
}

std::vector<std::wstring> streamNamesOf(const std::wstring& file) {
    std::vector<std::wstring> names;
    WIN32_FIND_STREAM_DATA stream{};
    const HANDLE search = FindFirstStreamW(file.c_str(), FindStreamInfoStandard, &stream, 0);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(stream.cStreamName);
    while (FindNextStreamW(search, &stream));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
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

// An indexer, a virus scanner or a sync client shares everything, deleting too; while it has the
// file open, Windows still refuses to replace it.
constexpr DWORD shareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Held for the whole save, with each sharing: the save says who is in the way and leaves the old
// file whole and nothing beside it.
TEST_F(HeldFileTest, AFileHeldForTheWholeSaveStaysWholeAndTheMessageSaysWhy) {
    const fs::path target = file("Bericht.rtf");
    const DWORD sharings[] = {0, FILE_SHARE_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              shareEverything};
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
    for (const DWORD sharing : {DWORD{0}, shareEverything}) {
        writeBytes(target, "alt");
        FileHold hold(target, sharing);
        ASSERT_TRUE(hold.holds());
        std::thread releaser = releaseDuringTheReplacement(hold, target);

        EXPECT_NO_THROW(writeFileAtomically(target, "neu")) << "sharing " << sharing;
        releaser.join();

        EXPECT_EQ(snapshot(folder_), (std::map<std::string, std::string>{{"Bericht.rtf", "neu"}}))
            << "sharing " << sharing;
    }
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

using WindowsNamesTest = FilesTest;

// Qt's dialogs give paths with forward slashes; the messages show them as Windows does. A name
// with a character that Windows does not allow says so.
TEST_F(WindowsNamesTest, MessagesNameThePathAsWindowsShowsItAndSayWhatIsWrongWithAName) {
    const fs::path typed = fs::path(folder_.generic_wstring() + L"/fehlt/Bericht.rtf");
    const std::string shown = pathToUtf8(folder_) + "\\fehlt\\Bericht.rtf";
    EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(typed, "neu"); }),
              "Die Datei \"" + shown +
                  "\" kann nicht geschrieben werden: Das System kann den angegebenen Pfad nicht "
                  "finden");
    EXPECT_EQ(
        fileErrorOf([&] { readWholeFile(typed); }),
        "Die Datei \"" + shown +
            "\" kann nicht gelesen werden: Das System kann den angegebenen Pfad nicht finden");

    const std::string invalidName = "Der Dateiname ist ungültig (die Zeichen \\ / : * ? \" < > | "
                                    "sind in Dateinamen nicht erlaubt)";
    for (const char* name : {"Bericht?.rtf", "Be<richt>.rtf", "Bericht*.rtf"}) {
        EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(file(name), "neu"); }),
                  writeFailure(file(name), invalidName));
    }
    EXPECT_TRUE(fs::is_empty(folder_));
}

// What Explorer shows of a file besides its content stays as it was after a save: hidden and
// the other attributes, and who may read and change it (Wine shows the Linux access rights as
// the access control list).
TEST_F(WindowsNamesTest, AReplacedFileKeepsItsAttributesAndAccessControlList) {
    const fs::path target = file("brennwerk.ini");
    const std::wstring name = extendedLengthPath(target);
    // Wine marks every file for the archive.
    const DWORD attributeSets[] = {
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE};
    for (const DWORD attributes : attributeSets) {
        writeBytes(target, "alt");
        ASSERT_TRUE(SetFileAttributesW(name.c_str(), attributes));
        writeFileAtomically(target, "neu");
        EXPECT_EQ(GetFileAttributesW(name.c_str()), attributes);
    }

    // A file that everyone may change, unlike a new one.
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_ARCHIVE));
    const std::wstring everyone = L"D:P(A;;FA;;;SY)(A;;FA;;;" + ownerOf(name) + L")(A;;FA;;;WD)";
    ASSERT_EQ(setAccessControlList(name, everyone), static_cast<DWORD>(ERROR_SUCCESS));
    const std::wstring kept = accessControlListOf(name);
    writeBytes(file("frisch.ini"), "");
    ASSERT_NE(kept, accessControlListOf(extendedLengthPath(file("frisch.ini"))))
        << "a new file would have the same list";
    fs::remove(file("frisch.ini"));
    writeFileAtomically(target, "neu");
    EXPECT_EQ(accessControlListOf(name), kept);
    EXPECT_EQ(readWholeFile(target), "neu");
}

// Not on Wine: Linux keeps no creation time that a program can set, and Wine keeps no alternate
// streams (a name with a stream is a file of its own there).
TEST_F(WindowsNamesTest, AReplacedFileKeepsItsCreationTimeAndAlternateStreams) {
    const fs::path target = file("Bericht.rtf");
    const std::wstring name = extendedLengthPath(target);
    writeBytes(target, "alt");
    const FILETIME longAgo{0x12345600, 0x01c00000};
    setCreationTime(name, longAgo);
    writeStream(name + L":Zone.Identifier", "[ZoneTransfer]\r\nZoneId=3\r\n");
    if (creationTimeOf(name) != ticksOf(longAgo) || streamNamesOf(name).size() != 2)
        GTEST_SKIP() << "this system keeps no creation time or no alternate streams";

    writeFileAtomically(target, "neu");

    EXPECT_EQ(creationTimeOf(name), ticksOf(longAgo));
    EXPECT_EQ(streamNamesOf(name),
              (std::vector<std::wstring>{L"::$DATA", L":Zone.Identifier:$DATA"}));
    EXPECT_EQ(readWholeFile(fs::path(name + L":Zone.Identifier")),
              "[ZoneTransfer]\r\nZoneId=3\r\n");
    EXPECT_EQ(readWholeFile(target), "neu");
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

TEST(ExtendedLengthPaths, BackToTheFormTheUserKnows) {
    EXPECT_EQ(ordinaryForm(L"\\\\?\\C:\\Users\\Bericht.rtf"), L"C:\\Users\\Bericht.rtf");
    EXPECT_EQ(ordinaryForm(L"\\\\?\\UNC\\server\\freigabe\\x"), L"\\\\server\\freigabe\\x");
    EXPECT_EQ(ordinaryForm(L"C:\\schon\\so.rtf"), L"C:\\schon\\so.rtf");
}
#else
TEST(HeldFileTest, OnlyWindowsLetsAProgramHoldAFile) {
    GTEST_SKIP() << "only Windows keeps a file that another program holds from being replaced";
}
#endif

using LongPathTest = FilesTest;

// A report saved deep down: written, read back, and the leftovers of a killed save cleared; a
// failure names the folder as the user knows it. An INI file there is found and read.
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
        makeOlder(leftover, std::chrono::minutes(61));

        writeFileAtomically(report, "{\\rtf1 alt}");
        writeFileAtomically(report, "{\\rtf1 neu}");
        EXPECT_EQ(readWholeFile(report), "{\\rtf1 neu}") << length;
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Energiebedarf-Bericht.rtf"}) << length;
        EXPECT_TRUE(copyFileOver(report, folder / "Kopie.rtf"));
        EXPECT_EQ(readWholeFile(folder / "Kopie.rtf"), "{\\rtf1 neu}") << length;
        writeFileAtomically(folder / "brennwerk.ini", "[Check]\r\nWroteSuccesful=1\r\n");
        EXPECT_EQ(IniFile(folder / "brennwerk.ini").readInteger("Check", "WroteSuccesful", 0), 1)
            << length;

        const fs::path nowhere = folder / "fehlt" / "Bericht.rtf";
        EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(nowhere, "neu"); }),
                  writeFailure(nowhere, "Das System kann den angegebenen Pfad nicht finden"));

        removeFolderTree(folder_, folder);
        EXPECT_TRUE(fs::is_empty(folder_)) << length;
    }
}

// One name takes at most 255 characters; the temporary name stays within them however long the
// file's name is, and a longer name is said to be too long (Windows would call it missing).
TEST_F(LongPathTest, NamesUpTo255CharactersAreSavedAndLongerOnesSaySo) {
    std::string umlauts; // 255 bytes, and the temporary name's cut falls inside an "ü"
    for (int count = 0; count < 127; ++count)
        umlauts += "ü";
    umlauts += "x";
    const std::string names[] = {std::string(227, 'b') + ".ini", std::string(228, 'b') + ".ini",
                                 std::string(251, 'b') + ".rtf", umlauts};
    for (const std::string& name : names) {
        const fs::path target = folder_ / pathFromUtf8(name);
        const fs::path leftover = temporaryNameFor(target, 0x0badf00d);
        EXPECT_LE(pathToUtf8(leftover.filename()).size(), longestName) << name.size();
        std::error_code error;
        ASSERT_TRUE(createNewFile(leftover, error)) << error.message();
        makeOlder(leftover, std::chrono::minutes(61));

        writeFileAtomically(target, "alt");
        writeFileAtomically(target, "neu");

        EXPECT_EQ(readWholeFile(target), "neu") << name.size();
        EXPECT_EQ(namesIn(folder_), std::vector<std::string>{name}) << name.size();
        removeFile(target);
    }
    const fs::path tooLong = folder_ / std::string(256, 'c');
    EXPECT_EQ(fileErrorOf([&] { writeFileAtomically(tooLong, "neu"); }),
              writeFailure(tooLong, "Der Dateiname ist zu lang"));
    EXPECT_EQ(fileErrorOf([&] { readWholeFile(tooLong); }),
              readFailure(tooLong, "Der Dateiname ist zu lang"));
    EXPECT_TRUE(namesIn(folder_).empty());
}

} // namespace
