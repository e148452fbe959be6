// The number conversion of the INI files, the table cells and the report: any text either fails
// or gives a finite number, under German and English settings, and the conversions agree with
// one another and with the general format that writes the numbers back.
#include "fuzzcheck.h"

#include "platform/errors.h"
#include "platform/numformat.h"
#include "platform/numparse.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using platform::RegionalSettings;

// Fifteen significant digits bring a number back to within a few units of the 15th digit.
bool closeTo(double value, double expected) {
    if (std::fabs(expected) < std::numeric_limits<double>::min())
        return std::fabs(value) < 1e-300;
    return std::fabs(value - expected) <= 1e-14 * std::fabs(expected);
}

void checkReal(std::string_view text, const RegionalSettings& settings) {
    const std::optional<double> value = platform::tryStrToFloat(text, settings);
    const std::optional<long double> extended = platform::tryStrToExtended(text, settings);
    try {
        const double raised = platform::strToFloat(text, settings);
        require(value && (raised == *value || (std::isnan(raised) && std::isnan(*value))),
                "strToFloat gives what tryStrToFloat gives");
    } catch (const platform::ConvertError& error) {
        require(!value, "strToFloat raises only where tryStrToFloat fails");
        // The message is a C string, so a text with a NUL shows up to it.
        const std::string_view shown = text.substr(0, text.find('\0'));
        require(std::string_view(error.what()).find(shown) != std::string_view::npos,
                "the conversion error names the text");
    }
    if (!value)
        return;
    require(std::isfinite(*value), "a converted number is finite");
    require(extended.has_value(), "what reads as a double reads as an extended real");
    require(closeTo(static_cast<double>(*extended), *value), "double and extended agree");
    const std::string written = platform::formatGeneral(*value, settings);
    const std::optional<double> reread = platform::tryStrToFloat(written, settings);
    require(reread.has_value(), "the general format reads back");
    require(closeTo(*reread, *value), "the general format keeps fifteen digits");
}

bool isHexadecimal(std::string_view text) {
    return text.find_first_of("$xX") != std::string_view::npos;
}

void checkInteger(std::string_view text) {
    const std::optional<std::int32_t> value = platform::tryStrToInt(text);
    require(platform::strToIntDef(text, 4711) == value.value_or(4711),
            "strToIntDef falls back exactly where tryStrToInt fails");
    if (!value || isHexadecimal(text))
        return;
    // A decimal integer is also a real number in every regional format.
    const std::optional<double> real = platform::tryStrToFloat(text, platform::germanSettings);
    require(real && *real == *value, "a decimal integer reads as the same real");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkReal(text, platform::germanSettings);
    checkReal(text, platform::englishSettings);
    checkInteger(text);
    return 0;
}
