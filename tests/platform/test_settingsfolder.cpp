// The settings folder below the user's application data, by the XDG rules on Linux.
#include "filestesting.h"
#include "scopedenvironment.h"

#include "platform/settingsfolder.h"

#include <string>

namespace {

using namespace filestesting;

using SettingsFolderTest = FilesTest;

TEST_F(SettingsFolderTest, FolderIsOstriloAndTheProgramNameBelowAppData) {
    const std::string driveRoot = fs::current_path().root_path().generic_string();
    struct Case {
        fs::path appData;
        fs::path programFile;
        std::string folder;
    };
    const Case cases[] = {
        {"/home/anna/.config", "/opt/brennwerk/brennwerk", "/home/anna/.config/Ostrilo/brennwerk/"},
        {"/home/anna/.config/", "brennwerk.exe", "/home/anna/.config/Ostrilo/brennwerk/"},
        {"/cfg", "/opt/werk.v2/Brennwerk.Test.exe", "/cfg/Ostrilo/Brennwerk.Test/"},
        {"", "/usr/bin/brennwerk", driveRoot + "Ostrilo/brennwerk/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsFolderFor(c.appData, c.programFile).generic_string(), c.folder);
}

#ifndef _WIN32 // Windows: the shell's folder (test_systemsources.cpp)
TEST_F(SettingsFolderTest, AppDataFollowsTheXdgRules) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* appData;
    };
    const Case cases[] = {
        {"/cfg", "/home/anna", "/cfg"},
        {"relativ/cfg", "/home/anna", "/home/anna/.config"},
        {"", "/home/anna", "/home/anna/.config"},
        {nullptr, "/home/anna", "/home/anna/.config"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment;
        environment.set("XDG_CONFIG_HOME", c.configHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(applicationDataFolder().generic_string(), c.appData)
            << (c.configHome ? c.configHome : "-");
    }
}

TEST_F(SettingsFolderTest, InitCreatesTheFolderWithMissingParents) {
    ScopedEnvironment environment;
    const fs::path configHome = folder_ / "noch" / "nicht" / "da";
    environment.set("XDG_CONFIG_HOME", configHome.c_str());

    initSettingsFolder();

    EXPECT_EQ(programFilePath().filename().string(), "platform_test_settingsfolder");
    EXPECT_EQ(SettingsFolder().string(),
              (configHome / "Ostrilo" / "platform_test_settingsfolder" / "").string());
    EXPECT_TRUE(fs::is_directory(SettingsFolder()));
}
#else
constexpr const char* shellsFolder = "Windows takes the folder from the shell, not from "
                                     "XDG_CONFIG_HOME; platform_test_systemsources checks it";

TEST_F(SettingsFolderTest, AppDataFollowsTheXdgRules) {
    GTEST_SKIP() << shellsFolder;
}

TEST_F(SettingsFolderTest, InitCreatesTheFolderWithMissingParents) {
    GTEST_SKIP() << shellsFolder;
}
#endif

} // namespace
