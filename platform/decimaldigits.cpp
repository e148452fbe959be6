#include "decimaldigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

namespace {

void dropTrailingZeros(DecimalDigits& number) {
    while (number.digitCount > 0 &&
           number.digits[static_cast<std::size_t>(number.digitCount - 1)] == '0')
        --number.digitCount;
    if (number.isZero())
        number.pointPosition = 0;
}

// Takes to_chars' shortest scientific form "d.ddde+xx" (or "de+xx") apart: the digits are the
// first one and those behind the point; the exponent always has its sign.
DecimalDigits fromScientific(std::string_view text, bool negative) {
    const std::size_t exponentMark = text.find('e');
    const std::string_view mantissa = text.substr(0, exponentMark);
    const std::string_view decimals = mantissa.size() > 2 ? mantissa.substr(2) : "";
    DecimalDigits number;
    number.negative = negative;
    number.digits[0] = mantissa.front();
    std::copy(decimals.begin(), decimals.end(), number.digits.begin() + 1);
    number.digitCount = static_cast<int>(decimals.size()) + 1;
    const bool exponentNegative = text[exponentMark + 1] == '-';
    int exponent = 0;
    for (const char digit : text.substr(exponentMark + 2))
        exponent = exponent * 10 + (digit - '0');
    number.pointPosition = (exponentNegative ? -exponent : exponent) + 1;
    dropTrailingZeros(number);
    return number;
}

template <typename Real> DecimalDigits shortestDigitsOf(Real value) {
    // Room for the longest shortest form of an 80-bit real: 21 digits, point, "e-4951".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    return fromScientific(std::string_view(buffer, result.ptr), std::signbit(value));
}

// Adds one unit in the last kept place, carrying through nines; a carry out of the first digit
// makes the digits "1" and the point moves one place right (the zeros behind it are dropped).
void roundUp(DecimalDigits& number) {
    for (int place = number.digitCount - 1; place >= 0; --place) {
        char& digit = number.digits[static_cast<std::size_t>(place)];
        if (digit != '9') {
            ++digit;
            return;
        }
        digit = '0';
    }
    number.digits[0] = '1';
    number.digitCount = 1;
    ++number.pointPosition;
}

// Where the rounding cannot be in doubt, the digits come from the value scaled by a power of
// ten, without its shortest form (the report writes every figure with one decimal). The shortest
// digits lie within half a unit in the last place of the value, so once scaled they are less
// than two units in the scaled value's last place away from it: a half-way point more than four
// units off has both on the same side. Values too large for the check, or near a half-way point,
// take the shortest digits.
std::optional<std::uint64_t> clearlyRounded(double magnitude, int decimals) {
    constexpr int largestExactPower = 15;
    constexpr std::array<double, largestExactPower + 1> powersOfTen = [] {
        std::array<double, largestExactPower + 1> powers{1};
        for (std::size_t k = 1; k < powers.size(); ++k)
            powers[k] = powers[k - 1] * 10;
        return powers;
    }();
    // Below 2^48 the whole part fits an integer and a unit in the last place is at most 1/16,
    // so that only the nearest half-way point can be near.
    constexpr double largestScaled = 0x1p48;
    constexpr double doubtfulUnits = 4;
    if (decimals < 0 || decimals > largestExactPower)
        return std::nullopt;
    const double scaled = magnitude * powersOfTen[static_cast<std::size_t>(decimals)];
    if (!(scaled < largestScaled))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The gap to the next larger double: the scaled value is not negative.
    const double unit = std::bit_cast<double>(std::bit_cast<std::uint64_t>(scaled) + 1) - scaled;
    if (std::fabs(fraction - 0.5) <= doubtfulUnits * unit)
        return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

DecimalDigits fromScaledInteger(std::uint64_t scaled, int decimals, bool negative) {
    DecimalDigits number;
    number.negative = negative;
    if (scaled == 0)
        return number;
    char* const first = number.digits.data();
    const char* const end = std::to_chars(first, first + number.digits.size(), scaled).ptr;
    number.digitCount = static_cast<int>(end - first);
    number.pointPosition = number.digitCount - decimals;
    dropTrailingZeros(number);
    return number;
}

} // namespace

DecimalDigits shortestDigits(double value) {
    return shortestDigitsOf(value);
}

DecimalDigits shortestDigits(long double value) {
    return shortestDigitsOf(value);
}

DecimalDigits decimalsOf(double value, int decimals) {
    if (const std::optional<std::uint64_t> scaled = clearlyRounded(std::fabs(value), decimals))
        return fromScaledInteger(*scaled, decimals, std::signbit(value));
    DecimalDigits number = shortestDigits(value);
    roundToDecimals(number, decimals);
    return number;
}

void roundToDigitCount(DecimalDigits& number, int count) {
    if (count >= number.digitCount)
        return;
    if (count < 0) {
        number.digitCount = 0;
    } else {
        // The digits are the shortest form, so a first dropped digit of 5 is a half or more.
        const bool up = number.digits[static_cast<std::size_t>(count)] >= '5';
        number.digitCount = count;
        if (up)
            roundUp(number);
    }
    dropTrailingZeros(number);
}

void roundToSignificantDigits(DecimalDigits& number, int precision) {
    roundToDigitCount(number, precision);
}

void roundToDecimals(DecimalDigits& number, int decimals) {
    roundToDigitCount(number, number.pointPosition + decimals);
}

} // namespace platform
