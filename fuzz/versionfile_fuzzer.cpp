// The number in the server's version file: whatever the server sends, the reader either finds no
// number or the one that the leading digits and comma spell, read here a second way.
#include "fuzzcheck.h"

#include "about/versionfile.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The leading run of digits and commas, with the comma as the decimal point, read by the
// standard library; nothing when the run is no number.
std::optional<double> expectedVersion(std::string_view content) {
    std::string run(content.substr(0, content.find_first_not_of("0123456789,")));
    if (std::ranges::count(run, ',') > 1 || run.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    std::ranges::replace(run, ',', '.');
    if (run.front() == '.')
        run.insert(0, "0");
    double value = 0;
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    // Too small for a double counts as 0; too large is no number.
    const bool belowOne = run.substr(0, run.find('.')).find_first_not_of('0') == std::string::npos;
    if (error == std::errc::result_out_of_range && belowOne)
        return 0.0;
    if (error != std::errc{} || end != run.data() + run.size())
        return std::nullopt;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const std::optional<double> version = serverVersionOf(content);
    const std::optional<double> expected = expectedVersion(content);
    require(version.has_value() == expected.has_value(),
            "a number is found exactly where the leading run spells one");
    if (version)
        require(*version == *expected && *version >= 0, "the number is the one the run spells");
    return 0;
}
