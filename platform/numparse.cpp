#include "numparse.h"

#include "errors.h"
#include "utf8char.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#ifdef _WIN32
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#endif

namespace platform {

namespace {

// A number text taken apart; the digits are ASCII runs of the text, the separator is gone.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

// Walks a UTF-8 text character by character, so that a separator outside ASCII is one character.
class CharCursor {
public:
    explicit CharCursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }

    bool take(char32_t wanted) {
        if (atEnd())
            return false;
        const Utf8Char next = readUtf8Char(text_, position_);
        if (next.code != wanted)
            return false;
        position_ += next.length;
        return true;
    }

    bool takeSign() {
        if (take(U'-'))
            return true;
        take(U'+');
        return false;
    }

    std::string_view takeDigits() {
        const std::size_t first = position_;
        while (!atEnd() && text_[position_] >= '0' && text_[position_] <= '9')
            ++position_;
        return text_.substr(first, position_ - first);
    }

    void skipBlanks() {
        while (take(U' ')) {
        }
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

std::optional<NumberParts> splitNumber(std::string_view text, char32_t decimalSeparator) {
    CharCursor cursor(text);
    NumberParts parts;
    cursor.skipBlanks();
    parts.negative = cursor.takeSign();
    parts.integerDigits = cursor.takeDigits();
    if (cursor.take(decimalSeparator))
        parts.fractionDigits = cursor.takeDigits();
    if (parts.integerDigits.empty() && parts.fractionDigits.empty())
        return std::nullopt;
    if (cursor.take(U'E') || cursor.take(U'e')) {
        parts.exponentNegative = cursor.takeSign();
        parts.exponentDigits = cursor.takeDigits();
        if (parts.exponentDigits.empty())
            return std::nullopt;
    }
    cursor.skipBlanks();
    if (!cursor.atEnd())
        return std::nullopt;
    return parts;
}

// The form from_chars reads: "-12.5e-3", with a digit on both sides of any point. A table
// cell's number fits into the string itself.
std::string asciiNumber(const NumberParts& parts) {
    std::string text;
    text.reserve(parts.integerDigits.size() + parts.fractionDigits.size() +
                 parts.exponentDigits.size() + std::string_view("-0.e-").size());
    if (parts.negative)
        text.push_back('-');
    if (parts.integerDigits.empty())
        text.push_back('0');
    text += parts.integerDigits;
    if (!parts.fractionDigits.empty()) {
        text.push_back('.');
        text += parts.fractionDigits;
    }
    if (!parts.exponentDigits.empty()) {
        text += parts.exponentNegative ? "e-" : "e";
        text += parts.exponentDigits;
    }
    return text;
}

// Where the first significant digit stands: the value is 0.<digits> x 10^position.
long long firstDigitPosition(const NumberParts& parts) {
    const std::size_t firstInteger = parts.integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos)
        return static_cast<long long>(parts.integerDigits.size() - firstInteger);
    const std::size_t firstFraction = parts.fractionDigits.find_first_not_of('0');
    return firstFraction != std::string_view::npos ? -static_cast<long long>(firstFraction) : 0;
}

// Whether a value that is out of range lies below 1 in magnitude, so that it underflows rather
// than overflows.
bool isBelowOne(const NumberParts& parts) {
    // Beyond a few digits the exponent decides alone; this also keeps the sum from overflowing.
    constexpr std::size_t decisiveExponentLength = 12;
    const std::size_t firstExponent = parts.exponentDigits.find_first_not_of('0');
    if (firstExponent == std::string_view::npos)
        return firstDigitPosition(parts) <= 0;
    const std::string_view exponentDigits = parts.exponentDigits.substr(firstExponent);
    if (exponentDigits.size() > decisiveExponentLength)
        return parts.exponentNegative;
    long long exponent = 0;
    std::from_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponent);
    return firstDigitPosition(parts) + (parts.exponentNegative ? -exponent : exponent) <= 0;
}

template <typename Real>
std::from_chars_result readAsciiReal(const char* first, const char* last, Real& value) {
    return std::from_chars(first, last, value);
}

#ifdef _WIN32
// libstdc++ on Windows reads a long double through a double, which loses the extended real's
// digits and range; the C library's strtold reads it whole, with the C locale's decimal point.
std::from_chars_result readAsciiReal(const char* first, const char* last, long double& value) {
    std::string text;
    for (const char* c = first; c != last; ++c)
        text += *c == '.' ? std::string(std::localeconv()->decimal_point) : std::string(1, *c);
    char* end = nullptr;
    errno = 0;
    const long double read = std::strtold(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {last, std::errc::result_out_of_range};
    value = read;
    // The text is always a whole number, so only "all read" needs the exact end.
    return {end == text.c_str() + text.size() ? last : first, std::errc{}};
}
#endif

// A text of up to 15 ASCII digits with at most one decimal comma or point and nothing else (the
// cells of the day's table, the values of a long activity list) is read at once: its digits are
// exact in any real, and so is the power of ten, so that the one division rounds as the full
// conversion does. Other separators, which might be taken for a blank, sign or exponent, leave
// a text with a separator to the full conversion, and so does the wide real: the x87 unit
// divides it at the precision the runtime has set, which need not be its full one.
template <typename Real>
std::optional<Real> shortDecimalValue(std::string_view text, char32_t decimalSeparator) {
    const bool commaOrPoint =
        std::is_same_v<Real, double> && (decimalSeparator == U',' || decimalSeparator == U'.');
    constexpr int exactDigits = 15;
    constexpr std::array<std::uint64_t, exactDigits + 1> powersOfTen = [] {
        std::array<std::uint64_t, exactDigits + 1> powers{1};
        for (std::size_t k = 1; k < powers.size(); ++k)
            powers[k] = powers[k - 1] * 10;
        return powers;
    }();
    if (text.size() > exactDigits + 1)
        return std::nullopt;
    std::uint64_t digits = 0;
    int digitCount = 0;
    std::optional<int> separatorAt; // the number of digits in front of the separator
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++digitCount;
        } else if (commaOrPoint && !separatorAt && static_cast<char32_t>(c) == decimalSeparator) {
            separatorAt = digitCount;
        } else {
            return std::nullopt;
        }
    }
    if (digitCount == 0 || digitCount > exactDigits)
        return std::nullopt;
    const int decimals = separatorAt ? digitCount - *separatorAt : 0;
    return static_cast<Real>(digits) /
           static_cast<Real>(powersOfTen[static_cast<std::size_t>(decimals)]);
}

template <typename Real>
std::optional<Real> parseReal(std::string_view text, const RegionalSettings& settings) {
    if (const std::optional<Real> value = shortDecimalValue<Real>(text, settings.decimalSeparator))
        return value;
    const std::optional<NumberParts> parts = splitNumber(text, settings.decimalSeparator);
    if (!parts)
        return std::nullopt;
    const std::string ascii = asciiNumber(*parts);
    Real value{};
    const auto [end, error] = readAsciiReal(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range && isBelowOne(*parts))
        return parts->negative ? -Real{0} : Real{0};
    if (error != std::errc{} || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> unsignedDigits(std::string_view digits, int base) {
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Hexadecimal gives the 32 bits of the number, so "$FFFFFFFF" is -1.
std::optional<std::int64_t> hexadecimalValue(std::string_view digits) {
    const std::optional<std::uint64_t> bits = unsignedDigits(digits, 16);
    if (!bits || *bits > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
}

// The digits' value, if it can still be a 32-bit integer with a sign in front.
std::optional<std::int64_t> decimalValue(std::string_view digits) {
    const std::optional<std::uint64_t> magnitude = unsignedDigits(digits, 10);
    constexpr auto largestMagnitude = std::uint64_t{1} << 31;
    if (!magnitude || *magnitude > largestMagnitude)
        return std::nullopt;
    return static_cast<std::int64_t>(*magnitude);
}

} // namespace

std::optional<double> tryStrToFloat(std::string_view text, const RegionalSettings& settings) {
    return parseReal<double>(text, settings);
}

std::optional<long double> tryStrToExtended(std::string_view text,
                                            const RegionalSettings& settings) {
    return parseReal<long double>(text, settings);
}

double strToFloat(std::string_view text, const RegionalSettings& settings) {
    const std::optional<double> value = tryStrToFloat(text, settings);
    if (!value)
        throw ConvertError("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
    return *value;
}

std::optional<std::int32_t> tryStrToInt(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    std::optional<std::int64_t> unsignedPart;
    if (text.starts_with('$'))
        unsignedPart = hexadecimalValue(text.substr(1));
    else if (text.starts_with("0x") || text.starts_with("0X"))
        unsignedPart = hexadecimalValue(text.substr(2));
    else
        unsignedPart = decimalValue(text);
    if (!unsignedPart)
        return std::nullopt;
    const std::int64_t value = negative ? -*unsignedPart : *unsignedPart;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t strToIntDef(std::string_view text, std::int32_t fallback) {
    return tryStrToInt(text).value_or(fallback);
}

} // namespace platform
