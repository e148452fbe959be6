// The numeric field's text check: whatever the user types or pastes, cleaning keeps only what
// can stand in a number and finds nothing more to clean the second time, every text gives a
// finite value whose integer part lies in the 32-bit range, and only a text with a thousands
// separator has one that groups nothing.
#include "fuzzcheck.h"

#include "controls/numbertext.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

using platform::RegionalSettings;

// The first byte chooses the regional settings and the field's decimals; the rest is the text.
struct FieldSetup {
    RegionalSettings settings;
    int digits;
};

FieldSetup setupOf(std::uint8_t byte) {
    constexpr int mostDigits = 15;
    return {(byte & 0x80) != 0 ? platform::englishSettings : platform::germanSettings,
            (byte & 0x7F) % (mostDigits + 1)};
}

bool mayStandInNumber(char32_t character, const RegionalSettings& settings) {
    return (character >= U'0' && character <= U'9') || character == U'-' ||
           character == settings.decimalSeparator || character == settings.thousandSeparator;
}

void checkCleaned(const QString& cleaned, const FieldSetup& setup) {
    const std::u32string characters = cleaned.toStdU32String();
    std::size_t separators = 0;
    for (const char32_t character : characters) {
        require(mayStandInNumber(character, setup.settings), "cleaning keeps number characters");
        separators += character == setup.settings.decimalSeparator ? 1 : 0;
    }
    require(separators <= 1, "cleaning keeps one decimal separator");
    const auto separator = characters.find(setup.settings.decimalSeparator);
    if (separator != std::u32string::npos && setup.digits > 0)
        require(characters.size() - separator - 1 <= static_cast<std::size_t>(setup.digits),
                "cleaning cuts the decimals to the field's digits");
    require(controls::cleanedNumberText(cleaned, setup.settings, setup.digits) == cleaned,
            "the second cleaning finds nothing more to clean");
}

void checkValue(const QString& text, const FieldSetup& setup) {
    const EditReal value = controls::numberOfText(text, setup.settings);
    require(std::isfinite(value), "a text gives a finite value");
    const std::int32_t integer = controls::integerPart(value);
    const EditReal truncated = std::trunc(value);
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    if (truncated > EditReal(lowest) && truncated < EditReal(highest))
        require(EditReal(integer) == truncated, "the integer part is the value truncated");
    else
        require(integer == (truncated < 0 ? lowest : highest),
                "a value beyond the range gives the nearest end");
}

void checkGrouping(const QString& text, const FieldSetup& setup) {
    const QString separator = QString::fromUcs4(&setup.settings.thousandSeparator, 1);
    require(!controls::hasStrayThousandSeparator(text, setup.settings) || text.contains(separator),
            "only a thousands separator groups nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const FieldSetup setup = setupOf(data[0]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    const QString cleaned = controls::cleanedNumberText(text, setup.settings, setup.digits);
    checkCleaned(cleaned, setup);
    checkValue(text, setup);
    checkValue(cleaned, setup);
    checkGrouping(text, setup);
    return 0;
}
