// The INI reader, on any bytes a user or a crash could leave in "taetigkeiten.ini" or
// "brennwerk.ini": without byte-order mark in both ANSI code pages, with UTF-8 and UTF-16 marks.
// Reading never fails on content; what is written back reads back the same, in the same encoding.
#include "fuzzcheck.h"

#include "platform/inifile.h"
#include "platform/textcodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, removed at its end; in memory where there is a memory file
// system, since every save flushes the file to disk.
fs::path temporaryFolder() {
    std::error_code error;
    return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

fs::path madeWorkFolder() {
    std::string pattern = (temporaryFolder() / "brennwerk-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "a work folder can be made");
    return pattern;
}

void removeWorkFolder();

const fs::path& workFolder() {
    static const fs::path folder = madeWorkFolder();
    // Registered once the folder exists, so that it runs before the folder's path is destroyed.
    [[maybe_unused]] static const int removedAtExit = std::atexit(removeWorkFolder);
    return folder;
}

void removeWorkFolder() {
    std::error_code ignored;
    fs::remove_all(workFolder(), ignored);
}

void writeBytes(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every value the readers can be asked for comes back without failing.
void readEverything(const platform::IniFile& ini) {
    for (const std::string& section : ini.sections()) {
        require(ini.sectionExists(section), "a listed section exists");
        for (const std::string& key : ini.keys(section)) {
            require(ini.valueExists(section, key), "a listed key exists");
            ini.readString(section, key, "");
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
            ini.readFloat(section, key, 0);
        }
    }
}

void checkInCodePage(int codePage, const fs::path& file, const std::uint8_t* data,
                     std::size_t size) {
    platform::setAnsiCodePage(codePage);
    writeBytes(file, data, size);
    platform::IniFile read(file);
    readEverything(read);
    read.updateFile();
    const platform::IniFile reread(file);
    require(reread.encoding() == read.encoding(), "the file keeps its encoding");
    require(reread.text() == read.text(), "what was written reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = workFolder() / "taetigkeiten.ini";
    checkInCodePage(platform::codePageWindows1252, file, data, size);
    checkInCodePage(platform::codePageUtf8, file, data, size);
    return 0;
}
