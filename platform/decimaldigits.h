// The decimal digits of a real number, the one base of every number format: the shortest digits
// that read back as the same value, rounded half away from zero where a format needs fewer.
#pragma once

#include <string>

namespace platform {

struct DecimalDigits {
    bool negative = false;
    // Significant digits without leading or trailing zeros; empty for zero.
    std::string digits;
    // Where the decimal point stands: the value is 0.<digits> x 10^pointPosition.
    int pointPosition = 0;

    bool isZero() const { return digits.empty(); }
    // The digit at an index into `digits`, '0' outside them, so that a format can ask for any
    // place: integer digit k is digitAt(k), decimal i (from 0) is digitAt(pointPosition + i).
    char digitAt(int index) const;
};

// Finite values only; the caller rejects NaN and infinities.
DecimalDigits shortestDigits(double value);
DecimalDigits shortestDigits(long double value);

// Keeps the first `count` digits and rounds the rest away, half away from zero.
void roundToDigitCount(DecimalDigits& number, int count);
void roundToSignificantDigits(DecimalDigits& number, int precision);
void roundToDecimals(DecimalDigits& number, int decimals);

} // namespace platform
