// The INI reader, on any bytes a user or a crash could leave in "taetigkeiten.ini" or
// "brennwerk.ini": without byte-order mark in both ANSI code pages, with UTF-8 and UTF-16 marks.
// Reading never fails on content; what is written back reads back the same, in the same encoding.
#include "fuzzcheck.h"
#include "workfolder.h"

#include "platform/inifile.h"
#include "platform/textcodec.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using workfolder::workFolder;
using workfolder::writeBytes;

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
