// The decimal digits of a real number, the one base of every number format: the shortest digits
// that read back as the same value, rounded half away from zero where a format needs fewer.
#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace platform {

struct DecimalDigits {
    // The shortest form that reads back as the same value never needs more than max_digits10
    // digits, and a rounding only carries into a place it has dropped before. The digits live
    // inside the value, without an allocation: every number the report writes comes here.
    static constexpr std::size_t capacity = std::numeric_limits<long double>::max_digits10;

    bool negative = false;
    // Significant digits without leading or trailing zeros; none for zero.
    std::array<char, capacity> digits{};
    int digitCount = 0;
    // Where the decimal point stands: the value is 0.<digits> x 10^pointPosition.
    int pointPosition = 0;

    bool isZero() const { return digitCount == 0; }
    // The digit at an index into `digits`, '0' outside them, so that a format can ask for any
    // place: integer digit k is digitAt(k), decimal i (from 0) is digitAt(pointPosition + i).
    char digitAt(int index) const {
        return index < 0 || index >= digitCount ? '0' : digits[static_cast<std::size_t>(index)];
    }
};

// Finite values only; the caller rejects NaN and infinities.
DecimalDigits shortestDigits(double value);
DecimalDigits shortestDigits(long double value);

// The digits of a finite double rounded to `decimals` places, as roundToDecimals gives them
// from its shortest digits.
DecimalDigits decimalsOf(double value, int decimals);

// Keeps the first `count` digits and rounds the rest away, half away from zero.
void roundToDigitCount(DecimalDigits& number, int count);
void roundToSignificantDigits(DecimalDigits& number, int precision);
void roundToDecimals(DecimalDigits& number, int decimals);

} // namespace platform
