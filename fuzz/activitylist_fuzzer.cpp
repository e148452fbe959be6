// The activity list, on any bytes a user or a crash could leave in "taetigkeiten.ini", in both
// ANSI code pages: it is read in one pass, and must give what the INI file's own lookups give,
// the count and each entry's three keys looked up one by one (or fail the same way).
#include "fuzzcheck.h"
#include "workfolder.h"

#include "model/activitylist.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/textcodec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t largestCount = 100000;

using List = std::optional<std::vector<Taetigkeitsrec>>; // none: the count is out of range

List listByLookups(const std::filesystem::path& file) {
    const platform::IniFile ini(file);
    const std::int32_t count = ini.readInteger("Anzahl", "Anzahl", 0);
    if (count < 0 || count > largestCount)
        return std::nullopt;
    const platform::IniFile::SectionReader entries = ini.section("Taetigkeiten");
    std::vector<Taetigkeitsrec> list;
    for (std::int32_t number = 1; number <= count; ++number) {
        const std::string digits = std::to_string(number);
        list.push_back({entries.readString("Taetigkeit" + digits, ""),
                        entries.readFloat("Energie-Frau" + digits, 0),
                        entries.readFloat("Energie-Mann" + digits, 0)});
    }
    return list;
}

List listAsTheProgramReadsIt(const std::filesystem::path& folder) {
    std::vector<Taetigkeitsrec> list;
    try {
        buildTaetigkeitsliste(list, folder);
    } catch (const platform::RangeError&) {
        require(list == builtinActivities(), "a failed list leaves the built-in one");
        return std::nullopt;
    }
    return list;
}

void checkInCodePage(int codePage, const std::uint8_t* data, std::size_t size) {
    platform::setAnsiCodePage(codePage);
    const std::filesystem::path& folder = workfolder::workFolder();
    const std::filesystem::path file = folder / activityFileName;
    workfolder::writeBytes(file, data, size);
    require(listAsTheProgramReadsIt(folder) == listByLookups(file),
            "the list read in one pass is the list of the INI file's lookups");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkInCodePage(platform::codePageWindows1252, data, size);
    checkInCodePage(platform::codePageUtf8, data, size);
    return 0;
}
