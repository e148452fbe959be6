#include "numformat.h"

#include "decimaldigits.h"
#include "errors.h"
#include "messagepattern.h"
#include "utf8char.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr int generalFormatPrecision = 15;
constexpr int largestPrecision = 18;
constexpr int largestDecimals = 18;
constexpr int largestExponentDigits = 4;
// Below 0.00001 (that is 0.1 x 10^-4) the general format switches to the exponent form.
constexpr int smallestFixedPointPosition = -4;
constexpr std::string_view currencySuffix = " \u20AC";

struct ExponentStyle {
    bool alwaysSigned;
    int minimumDigits;
};

template <typename Real> Real finite(Real value) {
    if (!std::isfinite(value))
        throw ConvertError("Der Wert ist keine gültige Zahl");
    return value;
}

template <typename Real> DecimalDigits finiteDigits(Real value) {
    return shortestDigits(finite(value));
}

// A value rounded to zero is written without its sign.
void appendSign(std::string& text, const DecimalDigits& number) {
    if (number.negative && !number.isZero())
        text.push_back('-');
}

void appendIntegerPart(std::string& text, const DecimalDigits& number,
                       std::string_view groupSeparator) {
    if (number.pointPosition <= 0) {
        text.push_back('0');
        return;
    }
    for (int place = 0; place < number.pointPosition; ++place) {
        const int placesLeft = number.pointPosition - place;
        if (place > 0 && placesLeft % 3 == 0)
            text += groupSeparator;
        text.push_back(number.digitAt(place));
    }
}

void appendDecimalPart(std::string& text, const DecimalDigits& number, int decimals,
                       const RegionalSettings& settings) {
    if (decimals <= 0)
        return;
    appendUtf8(text, settings.decimalSeparator);
    for (int decimal = 0; decimal < decimals; ++decimal)
        text.push_back(number.digitAt(number.pointPosition + decimal));
}

// The number's text built in one string: every figure of the report comes through here.
std::string positionalText(const DecimalDigits& number, int decimals,
                           std::string_view groupSeparator, const RegionalSettings& settings) {
    std::string text;
    appendSign(text, number);
    appendIntegerPart(text, number, groupSeparator);
    appendDecimalPart(text, number, decimals, settings);
    return text;
}

// The number is rounded to the decimals already.
std::string fixedText(const DecimalDigits& number, int decimals, bool grouped,
                      const RegionalSettings& settings) {
    const std::string groupSeparator = grouped ? toUtf8(settings.thousandSeparator) : "";
    return positionalText(number, decimals, groupSeparator, settings);
}

std::string scientificText(const DecimalDigits& number, int mantissaDigits, ExponentStyle style,
                           const RegionalSettings& settings) {
    std::string text;
    appendSign(text, number);
    text.push_back(number.digitAt(0));
    if (mantissaDigits > 1) {
        appendUtf8(text, settings.decimalSeparator);
        for (int place = 1; place < mantissaDigits; ++place)
            text.push_back(number.digitAt(place));
    }
    const int exponent = number.isZero() ? 0 : number.pointPosition - 1;
    text.push_back('E');
    if (exponent < 0)
        text.push_back('-');
    else if (style.alwaysSigned)
        text.push_back('+');
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    const auto padding = std::max(0, style.minimumDigits - static_cast<int>(exponentDigits.size()));
    text.append(static_cast<std::size_t>(padding), '0');
    return text + exponentDigits;
}

std::string generalText(DecimalDigits number, int precision, const RegionalSettings& settings) {
    roundToSignificantDigits(number, precision);
    if (number.isZero())
        return "0";
    if (number.pointPosition < smallestFixedPointPosition || number.pointPosition > precision)
        return scientificText(number, number.digitCount, {false, 0}, settings);
    const int decimals = std::max(0, number.digitCount - number.pointPosition);
    return positionalText(number, decimals, "", settings);
}

std::string exponentText(DecimalDigits number, int precision, int exponentDigits,
                         const RegionalSettings& settings) {
    roundToSignificantDigits(number, precision);
    return scientificText(number, precision, {true, exponentDigits}, settings);
}

// Fixed, Number and Currency: the significant digits first, then the decimals; a value with more
// integer digits than the precision allows takes the exponent form.
std::string decimalsText(const DecimalDigits& number, FloatFormat format, int precision, int digits,
                         const RegionalSettings& settings) {
    DecimalDigits significant = number;
    roundToSignificantDigits(significant, precision);
    if (significant.pointPosition > precision)
        return exponentText(number, precision, std::min(digits, largestExponentDigits), settings);
    roundToDecimals(significant, digits);
    std::string text = fixedText(significant, digits, format != FloatFormat::Fixed, settings);
    if (format == FloatFormat::Currency)
        text += currencySuffix;
    return text;
}

} // namespace

std::string formatGeneral(double value, const RegionalSettings& settings) {
    return generalText(finiteDigits(value), generalFormatPrecision, settings);
}

std::string formatFixed(double value, int decimals, const RegionalSettings& settings) {
    decimals = std::max(decimals, 0);
    return fixedText(decimalsOf(finite(value), decimals), decimals, false, settings);
}

std::string formatNumber(double value, int decimals, const RegionalSettings& settings) {
    decimals = std::max(decimals, 0);
    return fixedText(decimalsOf(finite(value), decimals), decimals, true, settings);
}

std::string formatFloat(long double value, FloatFormat format, int precision, int digits,
                        const RegionalSettings& settings) {
    const DecimalDigits number = finiteDigits(value);
    precision = std::clamp(precision, 1, largestPrecision);
    if (format == FloatFormat::General)
        return generalText(number, precision, settings);
    if (format == FloatFormat::Exponent)
        return exponentText(number, precision, std::clamp(digits, 0, largestExponentDigits),
                            settings);
    return decimalsText(number, format, precision, std::clamp(digits, 0, largestDecimals),
                        settings);
}

std::string fillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> arguments) {
    std::string text;
    MessagePattern(pattern).appendTo(text, arguments);
    return text;
}

} // namespace platform
