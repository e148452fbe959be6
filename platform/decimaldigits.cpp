#include "decimaldigits.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

void dropTrailingZeros(DecimalDigits& number) {
    const std::size_t lastNonZero = number.digits.find_last_not_of('0');
    number.digits.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    if (number.isZero())
        number.pointPosition = 0;
}

// Takes to_chars' shortest scientific form "d.ddde+xx" apart.
DecimalDigits fromScientific(std::string_view text, bool negative) {
    const std::size_t exponentMark = text.find('e');
    DecimalDigits number;
    number.negative = negative;
    for (char c : text.substr(0, exponentMark)) {
        if (c != '.')
            number.digits.push_back(c);
    }
    std::string_view exponentText = text.substr(exponentMark + 1);
    const bool exponentNegative = exponentText.front() == '-';
    exponentText.remove_prefix(1); // to_chars always writes the exponent's sign
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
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

// Adds one unit in the last kept place, carrying through nines.
void roundUp(DecimalDigits& number) {
    for (auto digit = number.digits.rbegin(); digit != number.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    number.digits.insert(number.digits.begin(), '1');
    ++number.pointPosition;
}

} // namespace

char DecimalDigits::digitAt(int index) const {
    if (index < 0 || index >= static_cast<int>(digits.size()))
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
    if (count >= static_cast<int>(number.digits.size()))
        return;
    if (count < 0) {
        number.digits.clear();
    } else {
        // The digits are the shortest form, so a first dropped digit of 5 is a half or more.
        const bool up = number.digits[static_cast<std::size_t>(count)] >= '5';
        number.digits.resize(static_cast<std::size_t>(count));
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
