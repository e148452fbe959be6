// The mark of a running program that the Windows installer and uninstaller look for: a mutex
// named after the user, held by the program until its process ends. And the marks by which copies
// of the program that share a settings folder tell their recovery copies apart.
#include "platform/runningmark.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include "platform/windowsapi.h"
#endif

namespace {

#ifdef _WIN32
bool mutexExists(const std::wstring& name) {
    HANDLE handle = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    if (handle == nullptr)
        return false;
    CloseHandle(handle);
    return true;
}
#endif

TEST(RunningMark, NameIsPerUserInTheSessionNamespace) {
#ifdef _WIN32
    const std::wstring prefix = L"Local\\Brennwerk-Running-S-1-";
    const std::wstring name = platform::runningMarkName();
    ASSERT_EQ(name.substr(0, prefix.size()), prefix);
    EXPECT_GT(name.size(), prefix.size());
    // Below "Local\" a name may hold no further backslash.
    EXPECT_EQ(name.find(L'\\', prefix.size()), std::wstring::npos);
#else
    GTEST_SKIP() << "the mark is a Windows mutex that only the Windows installer looks for";
#endif
}

TEST(RunningMark, HeldMarkIsFoundUnderItsNameFromOutside) {
#ifdef _WIN32
    const std::wstring name = platform::runningMarkName();
    EXPECT_FALSE(mutexExists(name + L"-other")) << "a name nobody holds must not be found";
    ASSERT_TRUE(platform::markProgramRunning());
    EXPECT_TRUE(mutexExists(name)) << "the mark is not held after the call";
    // The installer's other way to ask: creating it reports that it exists.
    HANDLE again = CreateMutexW(nullptr, FALSE, name.c_str());
    const DWORD error = GetLastError();
    ASSERT_NE(again, nullptr);
    CloseHandle(again);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(mutexExists(name)) << "closing another handle must leave the program's mark";
#else
    GTEST_SKIP() << "the mark is a Windows mutex that only the Windows installer looks for";
#endif
}

// Claimed once, a mark is held: no second claim gets it, in this process or another; another
// number or another folder is another mark.
TEST(CopyMark, AClaimedMarkIsHeldAndOthersAreFree) {
    // A folder of this run's own: copies of the test may run at once.
    const std::filesystem::path folder =
        "/eine/mappe/der/copy-mark-probe-" + std::to_string(std::random_device()());
    ASSERT_TRUE(platform::claimCopyMark(folder, 1));
    EXPECT_FALSE(platform::claimCopyMark(folder, 1));
    EXPECT_TRUE(platform::claimCopyMark(folder, 2));
    EXPECT_TRUE(platform::claimCopyMark(folder / "andere", 1));
    EXPECT_FALSE(platform::claimCopyMark(folder / "andere", 1));
}

} // namespace
