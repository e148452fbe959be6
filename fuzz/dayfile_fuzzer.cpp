// The day file's reader, on any bytes a user, another program or a cut-off copy could leave in a
// ".brennwerk" file: it either refuses them with its error or gives a day that the writer writes
// as a file that reads back as the same day, under German and English settings alike.
#include "fuzzcheck.h"

#include "model/dayfile.h"
#include "platform/regional.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void checkUnder(const platform::RegionalSettings& settings, std::string_view bytes) {
    platform::setRegionalSettings(settings);
    SavedDay day;
    try {
        day = parseDayFile(bytes, "tag.brennwerk");
    } catch (const DayFileError&) {
        return;
    }
    require(day.rows.size() <= maxDayRows, "a day read keeps to the row limit");
    try {
        const SavedDay reread = parseDayFile(dayFileBytes(day), "tag.brennwerk");
        require(reread == day, "a day written reads back the same");
    } catch (const DayFileError&) {
        require(false, "a day read can be written and read again");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkUnder(platform::germanSettings, bytes);
    checkUnder(platform::englishSettings, bytes);
    return 0;
}
