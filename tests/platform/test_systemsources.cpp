// What the program takes from the system it runs on: the application-data folder, the user's
// language, the ANSI code page and its own version. Windows asks the system (shell, national
// language support, the program file's version resource); Linux reads the environment and has the
// version compiled in. The tests check against a second source of the same fact where the system
// has one.
#include "platform/inifile.h"
#include "platform/settingsfolder.h"
#include "platform/textcodec.h"
#include "platform/userlanguage.h"
#include "platform/versioninfo.h"

#include "onwindows.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include "platform/windowsapi.h"

#include <buildconfig.h>
#include <vector>
#endif

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

#ifdef _WIN32
std::wstring localeInfo(LCID locale, LCTYPE type) {
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = {};
    return GetLocaleInfoW(locale, type, buffer, LOCALE_NAME_MAX_LENGTH) > 0 ? buffer : L"";
}

std::string narrow(const std::wstring& ascii) {
    return {ascii.begin(), ascii.end()};
}
#endif

// Windows: the shell's roaming application data, which Windows (and Wine) also puts into APPDATA
// for every process. Linux: the XDG config home, which CTest sets for each test.
TEST(SystemSources, AppDataIsTheUsersRoamingFolder) {
    const fs::path expected = environmentValue(onWindows ? "APPDATA" : "XDG_CONFIG_HOME");
    ASSERT_FALSE(expected.empty());
    const fs::path appData = applicationDataFolder();
    EXPECT_TRUE(appData.is_absolute()) << appData;
    EXPECT_EQ(appData.string(), expected.string());
}

// The program file's name keeps its extension on Windows (".exe"); the settings folder is named
// after the name without it on every system.
TEST(SystemSources, SettingsFolderIsCreatedBelowAppDataUnderTheProgramsName) {
    const fs::path programFile = programFilePath();
    EXPECT_EQ(programFile.stem().string(), "platform_test_systemsources");
    EXPECT_EQ(programFile.extension().string(), onWindows ? ".exe" : "");
    EXPECT_TRUE(fs::is_regular_file(programFile)) << programFile;

    initSettingsFolder();

    const fs::path expected =
        applicationDataFolder() / "Ostrilo" / "platform_test_systemsources" / "";
    EXPECT_EQ(SettingsFolder().string(), expected.string());
    EXPECT_TRUE(fs::is_directory(SettingsFolder()));
}

// CTest runs every test under LC_ALL=C.UTF-8, which Linux reads as English and from which Wine
// makes an English (United States) Windows user. Windows names the same language a second way,
// by its ISO 639 name.
TEST(SystemSources, UserLanguageIsTheLanguageOfTheUsersLocale) {
    EXPECT_EQ(userPrimaryLanguage(), languageEnglish);
#ifdef _WIN32
    const std::string isoName = narrow(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME));
    EXPECT_EQ(userPrimaryLanguage(), primaryLanguageOfLocale(isoName)) << isoName;
#endif
}

// A file without byte-order mark is read in the system's ANSI code page: Windows' own (1252 for
// the western locale that Wine makes of C.UTF-8), on Linux the locale's code set (UTF-8). The same
// two bytes are then "ü" in UTF-8 and "Ã¼" in Windows-1252.
TEST(SystemSources, IniFileWithoutMarkIsReadInTheSystemsAnsiCodePage) {
    const int expectedCodePage = onWindows ? codePageWindows1252 : codePageUtf8;
    EXPECT_EQ(systemAnsiCodePage(), expectedCodePage);
    EXPECT_EQ(ansiCodePage(), expectedCodePage);
#ifdef _WIN32
    const std::wstring systemCodePage =
        localeInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE);
    EXPECT_EQ(std::to_wstring(systemAnsiCodePage()), systemCodePage);
#endif

    const TempDir folder;
    writeBytes(folder / "t.ini", "[Abschnitt]\r\nWert=\xC3\xBC\r\n");
    const IniFile ini(folder / "t.ini");
    EXPECT_EQ(ini.encoding(), TextEncoding::Ansi);
    EXPECT_EQ(ini.readString("Abschnitt", "Wert", ""), onWindows ? "\xC3\x83\xC2\xBC" : "\xC3\xBC");
}

#ifdef _WIN32
// Windows reads the program's version from its file's version resource, which the build makes
// from the project's version (elsewhere the version is compiled in). Explorer shows the same
// resource in the file's properties: the fixed numbers and the German string table.
TEST(SystemSources, VersionComesFromTheProgramFilesVersionResource) {
    const FileVersion build{buildconfig::versionMajor, buildconfig::versionMinor,
                            buildconfig::versionRelease, buildconfig::versionBuild};
    EXPECT_EQ(programFileVersion(), build);

    const std::wstring file = programFilePath().wstring();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const auto text = [&](const wchar_t* name) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
        return VerQueryValueW(block.data(), path.c_str(), &value, &length)
                   ? narrow(static_cast<const wchar_t*>(value))
                   : std::string("(fehlt)");
    };
    EXPECT_EQ(text(L"FileVersion"), buildconfig::versionString);
    EXPECT_EQ(text(L"ProductVersion"), buildconfig::versionString);
    EXPECT_EQ(text(L"ProductName"), "Brennwerk");
}
#endif

} // namespace
