#include "decimaldigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

} // namespace

char DecimalDigits::digitAt(int index) const {
    if (index < 0 || index >= digitCount)
        return '0';
    return digits[static_cast<std::size_t>(index)];
}

DecimalDigits shortestDigits(double value) {
    return shortestDigitsOf(value);
}

DecimalDigits shortestDigits(long double value) {
    return shortestDigitsOf(value);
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
