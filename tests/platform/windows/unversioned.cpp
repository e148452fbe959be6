// A Windows program file built without version resource: it has no version, so the about dialog
// shows none and the update check ends after the version file. (Linux has the version compiled
// in and no such case.)
#include "platform/settingsfolder.h"
#include "platform/versioninfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/windowsapi.h"

namespace {

TEST(VersionResource, AProgramFileWithoutOneHasNoVersion) {
    const std::wstring file = platform::programFilePath().wstring();
    DWORD ignored = 0;
    ASSERT_EQ(GetFileVersionInfoSizeW(file.c_str(), &ignored), 0u) << "the file has a resource";
    EXPECT_EQ(platform::programFileVersion(), std::nullopt);
}

} // namespace
