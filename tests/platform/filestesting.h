// Shared by the tests of the program's files: a fresh folder per test, byte-level file access,
// snapshots of a folder, and the German failure texts.
#pragma once

#include "platform/errors.h"
#include "platform/regional.h"
#include "platform/textcodec.h"

#include "fileerrors.h"
#include "onwindows.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "platform/extendedpath.h"
#include "platform/windowsapi.h"
#endif

namespace filestesting {

namespace fs = std::filesystem;
using namespace platform;

// Every file below a folder with its content ("/" for a folder, "-> target" for a link): shows
// any change or leftover.
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else
            files[name] = entry.is_directory() ? "/" : readBytes(entry.path());
    }
    return files;
}

// Puts a file's last write back by the given time, as if it had been left alone since: a save's
// temporary file left by a save cut short an hour or more ago. Paths of any length.
inline void makeOlder(const fs::path& file, std::chrono::minutes age) {
#ifdef _WIN32
    const HANDLE handle = CreateFileW(extendedLengthPath(file).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << file;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    ticks.QuadPart -= static_cast<ULONGLONG>(age.count()) * 60 * 10'000'000;
    const FILETIME written{ticks.LowPart, ticks.HighPart};
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &written));
    CloseHandle(handle);
#else
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
#endif
}

// The test's own text in the single-byte form (every character below 256) and in UTF-16.
inline std::string latin1Bytes(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text)
        bytes.push_back(static_cast<char>(unit));
    return bytes;
}

inline std::string utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

template <typename Action> inline std::string fileErrorOf(Action action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    return "(kein FileError)";
}

// A fresh folder per test; the process-wide code page and number settings are put back after.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAnsiCodePage(codePageWindows1252);
        setRegionalSettings(germanSettings);
    }
    void TearDown() override {
        setAnsiCodePage(savedCodePage_);
        setRegionalSettings(savedSettings_);
    }
    fs::path file(std::string_view name) const { return folder_ / name; }

    TempDir temporary_;
    const fs::path folder_ = temporary_.path();

private:
    int savedCodePage_ = ansiCodePage();
    RegionalSettings savedSettings_ = regionalSettings();
};

} // namespace filestesting
