// Numbers to text and back under German and English settings, and the raised float faults.
#include "platform/fperrors.h"
#include "platform/numformat.h"
#include "platform/numparse.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr bool longDoubleIsWider =
    std::numeric_limits<long double>::digits > std::numeric_limits<double>::digits;

// Restores the process-wide settings that a test changes.
class RegionalSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { setRegionalSettings(saved_); }

private:
    RegionalSettings saved_ = regionalSettings();
};

TEST_F(RegionalSettingsTest, StartGermanAndFollowWhatIsSet) {
    EXPECT_EQ(regionalSettings(), germanSettings);
    EXPECT_EQ(formatNumber(1234.5, 1), "1.234,5");
    EXPECT_EQ(tryStrToFloat("1,5"), 1.5);

    setRegionalSettings(englishSettings);
    EXPECT_EQ(regionalSettings(), englishSettings);
    EXPECT_EQ(formatNumber(1234.5, 1), "1,234.5");
    EXPECT_EQ(formatGeneral(0.17), "0.17");
    EXPECT_EQ(tryStrToFloat("1.5"), 1.5);
    EXPECT_EQ(tryStrToFloat("1,5"), std::nullopt);
}

struct DecimalsCase {
    double value;
    int decimals;
    const char* german;
    const char* english;
};

// "%.Nf" texts, rounded half away from zero on the shortest digits.
const DecimalsCase fixedCases[] = {
    {0.25, 1, "0,3", "0.3"},
    {0.35, 1, "0,4", "0.4"},
    {-0.25, 1, "-0,3", "-0.3"},
    {1051.2, 1, "1051,2", "1051.2"},
    {6936.53, 0, "6937", "6937"},
    {1656.76, 0, "1657", "1657"},
    {2.5, 0, "3", "3"},
    {-2.5, 0, "-3", "-3"},
    {0.5, 0, "1", "1"},
    {0.49, 0, "0", "0"},
    {1.005, 2, "1,01", "1.01"},
    {9.995, 2, "10,00", "10.00"},
    {123456789.125, 2, "123456789,13", "123456789.13"},
    {72, 0, "72", "72"},
    {72, 2, "72,00", "72.00"},
    {0, 1, "0,0", "0.0"},
    {-0.0, 1, "0,0", "0.0"},
    {-0.04, 1, "0,0", "0.0"},
    {-0.05, 1, "-0,1", "-0.1"},
    {-0.4, 0, "0", "0"},
    {0.05, 1, "0,1", "0.1"},
    {0.0001, 1, "0,0", "0.0"},
    {1e-300, 2, "0,00", "0.00"},
    {1234567.891, 1, "1234567,9", "1234567.9"},
    {1e20, 0, "100000000000000000000", "100000000000000000000"},
    {1.5e20, 1, "150000000000000000000,0", "150000000000000000000.0"},
    {0.1 + 0.2, 17, "0,30000000000000004", "0.30000000000000004"},
    {3.14159, -1, "3", "3"},
};

TEST(FormatFixed, RoundsTheShortestDigitsHalfAwayFromZero) {
    for (const auto& c : fixedCases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(formatFixed(c.value, c.decimals, germanSettings), c.german);
        EXPECT_EQ(formatFixed(c.value, c.decimals, englishSettings), c.english);
    }
}

// The decimal text of n / 10^scale, with its integer part and its `scale` decimals.
std::string decimalText(std::uint64_t n, int scale, char separator) {
    std::string digits = std::to_string(n);
    if (digits.size() <= static_cast<std::size_t>(scale))
        digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
    if (scale > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, separator);
    return digits;
}

std::uint64_t powerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int k = 0; k < exponent; ++k)
        power *= 10;
    return power;
}

// Values of up to fifteen significant digits read back as those digits, so each such decimal is
// its double's shortest form: it rounds half away from zero at every number of decimals, the
// half-way cases included, small and large, on both sides of zero.
TEST(FormatFixed, RoundsEveryShortDecimalHalfAwayFromZero) {
    struct Run {
        std::uint64_t first;
        int scale;
    };
    const Run runs[] = {{0, 3},
                        {1'000'000'000, 3},
                        {123'456'789'012'000, 3},
                        {999'999'999'990'000, 1},
                        {281'474'976'700'000, 0}};
    constexpr std::uint64_t count = 4000;
    for (const Run& run : runs) {
        for (std::uint64_t n = run.first; n < run.first + count; ++n) {
            const std::string text = decimalText(n, run.scale, '.');
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            for (int decimals = 0; decimals <= run.scale; ++decimals) {
                const std::uint64_t unit = powerOfTen(run.scale - decimals);
                const std::uint64_t rounded = (n + unit / 2) / unit;
                const std::string expected = decimalText(rounded, decimals, ',');
                SCOPED_TRACE(text + " to " + std::to_string(decimals) + " decimals");
                ASSERT_EQ(formatFixed(value, decimals, germanSettings), expected);
                ASSERT_EQ(formatFixed(-value, decimals, germanSettings),
                          rounded == 0 ? expected : "-" + expected);
            }
        }
    }
}

// Any value, written with to_chars' shortest fixed digits and rounded half away from zero by
// hand.
std::string roundedShortestFixed(double value, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    std::size_t point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    digits.erase(point, 1);
    digits.append(static_cast<std::size_t>(decimals) + 1, '0');
    digits.insert(0, 1, '0'); // room for a carry
    const std::size_t kept = point + 1 + static_cast<std::size_t>(decimals);
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    for (std::size_t place = kept; up && place-- > 0;) {
        if (digits[place] != '9') {
            ++digits[place];
            break;
        }
        digits[place] = '0';
    }
    std::string text = digits.substr(0, point + 1);
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    if (decimals > 0)
        text += "," + digits.substr(point + 1);
    const bool zero = text.find_first_not_of("0,") == std::string::npos;
    return std::signbit(value) && !zero ? "-" + text : text;
}

TEST(FormatFixed, AgreesWithTheShortestDigitsOfAnyValue) {
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-8, 16);
    for (int k = 0; k < 40000; ++k) {
        const double value = std::ldexp(mantissa(random), exponent(random) * 3);
        const int decimals = k % 4;
        SCOPED_TRACE(value);
        ASSERT_EQ(formatFixed(value, decimals, germanSettings),
                  roundedShortestFixed(value, decimals));
    }
}

const DecimalsCase numberCases[] = {
    {1234.5, 1, "1.234,5", "1,234.5"},
    {-1234567, 0, "-1.234.567", "-1,234,567"},
    {999.95, 1, "1.000,0", "1,000.0"},
    {999.94, 1, "999,9", "999.9"},
    {72, 0, "72", "72"},
    {100, 0, "100", "100"},
    {123456, 2, "123.456,00", "123,456.00"},
    {-0.04, 1, "0,0", "0.0"},
    {0.25, 1, "0,3", "0.3"},
    {1e20, 0, "100.000.000.000.000.000.000", "100,000,000,000,000,000,000"},
};

TEST(FormatNumber, GroupsTheIntegerDigitsByThrees) {
    for (const auto& c : numberCases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(formatNumber(c.value, c.decimals, germanSettings), c.german);
        EXPECT_EQ(formatNumber(c.value, c.decimals, englishSettings), c.english);
    }
}

struct GeneralCase {
    double value;
    const char* german;
    const char* english;
};

const GeneralCase generalCases[] = {
    {0, "0", "0"},
    {-0.0, "0", "0"},
    {45, "45", "45"},
    {-45, "-45", "-45"},
    {0.17, "0,17", "0.17"},
    {11.3, "11,3", "11.3"},
    {1.4, "1,4", "1.4"},
    {1051.2, "1051,2", "1051.2"},
    {1234567.5, "1234567,5", "1234567.5"},
    {0.1 + 0.2, "0,3", "0.3"},
    {1.0 / 3, "0,333333333333333", "0.333333333333333"},
    {2.0 / 3, "0,666666666666667", "0.666666666666667"},
    {-2.0 / 3, "-0,666666666666667", "-0.666666666666667"},
    {0.00001, "0,00001", "0.00001"},
    {0.0000123, "0,0000123", "0.0000123"},
    {0.0000099, "9,9E-6", "9.9E-6"},
    {1e-6, "1E-6", "1E-6"},
    {-2.5e-7, "-2,5E-7", "-2.5E-7"},
    {999999999999999, "999999999999999", "999999999999999"},
    {1e15, "1E15", "1E15"},
    {1.5e20, "1,5E20", "1.5E20"},
    {123456789012345678.0, "1,23456789012346E17", "1.23456789012346E17"},
    {9999999999999999.0, "1E16", "1E16"},
    {1e308, "1E308", "1E308"},
    {5e-324, "5E-324", "5E-324"},
    {9.999999999999998, "10", "10"},
};

TEST(FormatGeneral, WritesUpToFifteenDigitsAndTheExponentFormOutsideTheFixedRange) {
    for (const auto& c : generalCases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(formatGeneral(c.value, germanSettings), c.german);
        EXPECT_EQ(formatGeneral(c.value, englishSettings), c.english);
    }
}

TEST(FormatGeneral, ReadsBackAsTheSameValue) {
    const double values[] = {0.17,   11.3,    -2.5e-7,         1e-6,
                             1.5e20, 6936.53, 999999999999999, 0.000123456789012345,
                             87.9,   4.1868};
    for (const RegionalSettings& settings : {germanSettings, englishSettings}) {
        for (double value : values) {
            const std::string text = formatGeneral(value, settings);
            SCOPED_TRACE(text);
            EXPECT_EQ(tryStrToFloat(text, settings), value);
        }
    }
}

struct FloatFormatCase {
    long double value;
    FloatFormat format;
    int precision;
    int digits;
    const char* german;
};

const FloatFormatCase floatFormatCases[] = {
    {1234.5L, FloatFormat::General, 15, 0, "1234,5"},
    {1234.5L, FloatFormat::General, 3, 0, "1,23E3"},
    {0.25L, FloatFormat::General, 1, 0, "0,3"},
    {1e-6L, FloatFormat::General, 15, 0, "1E-6"},
    {1234.5L, FloatFormat::Exponent, 5, 3, "1,2345E+003"},
    {-1234.5L, FloatFormat::Exponent, 2, 0, "-1,2E+3"},
    {0.00012345L, FloatFormat::Exponent, 3, 2, "1,23E-04"},
    {9.99995L, FloatFormat::Exponent, 5, 1, "1,0000E+1"},
    {0.0L, FloatFormat::Exponent, 5, 3, "0,0000E+000"},
    {1234.5L, FloatFormat::Fixed, 8, 2, "1234,50"},
    {0.25L, FloatFormat::Fixed, 8, 1, "0,3"},
    {123456789.0L, FloatFormat::Fixed, 5, 2, "1,2346E+08"},
    {72.0L, FloatFormat::Number, 8, 0, "72"},
    {1234.5L, FloatFormat::Number, 8, 1, "1.234,5"},
    {1.43L, FloatFormat::Number, 8, 1, "1,4"},
    {-1234567.0L, FloatFormat::Number, 8, 0, "-1.234.567"},
    {1234567.891L, FloatFormat::Number, 8, 2, "1.234.567,90"},
    {1234.5L, FloatFormat::Currency, 15, 2, "1.234,50 \u20AC"},
    {-3.0L, FloatFormat::Currency, 15, 2, "-3,00 \u20AC"},
};

TEST(FormatFloat, WritesEachFormatWithPrecisionAndDigits) {
    for (const auto& c : floatFormatCases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(formatFloat(c.value, c.format, c.precision, c.digits, germanSettings), c.german);
    }
    EXPECT_EQ(formatFloat(1234.5L, FloatFormat::Number, 8, 1, englishSettings), "1,234.5");
    EXPECT_EQ(formatFloat(1234.5L, FloatFormat::Exponent, 5, 3, englishSettings), "1.2345E+003");
}

TEST(FormatFloat, UsesTheDigitsOfTheWideReal) {
    if constexpr (!longDoubleIsWider)
        GTEST_SKIP() << "long double is double here";
    EXPECT_EQ(formatFloat(0.1L, FloatFormat::General, 18, 0, germanSettings), "0,1");
    EXPECT_EQ(formatFloat(1.0L / 3, FloatFormat::General, 18, 0, germanSettings),
              "0,333333333333333333");
    EXPECT_EQ(formatFloat(1e4000L, FloatFormat::General, 15, 0, germanSettings), "1E4000");
}

TEST(Formatting, RefusesValuesThatAreNoNumber) {
    const std::vector<std::function<std::string(double)>> formats = {
        [](double v) { return formatGeneral(v, germanSettings); },
        [](double v) { return formatFixed(v, 1, germanSettings); },
        [](double v) { return formatNumber(v, 1, germanSettings); },
        [](double v) { return formatFloat(v, FloatFormat::Number, 8, 0, germanSettings); },
    };
    for (const auto& format : formats) {
        EXPECT_THROW(format(notANumber), ConvertError);
        EXPECT_THROW(format(infinity), ConvertError);
        EXPECT_THROW(format(-infinity), ConvertError);
        try {
            format(infinity);
        } catch (const ConvertError& error) {
            EXPECT_STREQ(error.what(), "Der Wert ist keine gültige Zahl");
        }
    }
}

TEST(Formatting, WritesSeparatorsOutsideAscii) {
    const RegionalSettings arabicSeparators{U'\u066B', U'\u00A0'};
    EXPECT_EQ(formatNumber(1234.5, 1, arabicSeparators), "1\u00A0234\u066B5");
    EXPECT_EQ(formatGeneral(0.17, arabicSeparators), "0\u066B17");
    EXPECT_EQ(tryStrToFloat("1\u066B5", arabicSeparators), 1.5);
    EXPECT_EQ(tryStrToFloat("1\xD9", arabicSeparators), std::nullopt);
    EXPECT_EQ(tryStrToFloat("1,5", arabicSeparators), std::nullopt);
}

struct PlaceholderCase {
    const char* pattern;
    std::initializer_list<std::string_view> arguments;
    const char* expected;
};

TEST(FillPlaceholders, ReplacesEachPlaceholderInOrder) {
    const PlaceholderCase cases[] = {
        {"Grundumsatz: %s kJ (%s kcal)", {"6937", "1657"}, "Grundumsatz: 6937 kJ (1657 kcal)"},
        {"%s (%s Min)", {"Gehen 4 km/h", "60"}, "Gehen 4 km/h (60 Min)"},
        {"100%% und %s", {"mehr"}, "100% und mehr"},
        {"%%s bleibt", {"x"}, "%s bleibt"},
        {"%s und %s", {"eins"}, "eins und %s"},
        {"%s", {"eins", "zwei"}, "eins"},
        {"%d 50% %", {"x"}, "%d 50% %"},
        {"%s", {"%s"}, "%s"},
        {"", {"x"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(fillPlaceholders(c.pattern, c.arguments), c.expected);
    }
}

struct ParseCase {
    const char* text;
    std::optional<double> german;
    std::optional<double> english;
};

const ParseCase parseCases[] = {
    {"1,5", 1.5, std::nullopt},
    {"1.5", std::nullopt, 1.5},
    {" 1,5 ", 1.5, std::nullopt},
    {"  -2,7", -2.7, std::nullopt},
    {"+3", 3, 3},
    {"1,", 1, std::nullopt},
    {",5", 0.5, std::nullopt},
    {"0,1", 0.1, std::nullopt},
    {"1051,2", 1051.2, std::nullopt},
    {"1e3", 1000, 1000},
    {"1E+3", 1000, 1000},
    {"1,5E-2", 0.015, std::nullopt},
    {"1.5e-2", std::nullopt, 0.015},
    {"2,2250738585072014E-308", std::numeric_limits<double>::min(), std::nullopt},
    {"1,7976931348623157E308", std::numeric_limits<double>::max(), std::nullopt},
    {"1E-400", 0, 0},
    {"0,0001E-400", 0, std::nullopt},
    {"1E-99999999999999999999", 0, 0},
    {"1.234,5", std::nullopt, std::nullopt},
    {"1,234.5", std::nullopt, std::nullopt},
    {"1.234", std::nullopt, 1.234},
    {"", std::nullopt, std::nullopt},
    {"  ", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"e5", std::nullopt, std::nullopt},
    {"1,5,5", std::nullopt, std::nullopt},
    {"+", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {",", std::nullopt, std::nullopt},
    {"1E", std::nullopt, std::nullopt},
    {"1E+", std::nullopt, std::nullopt},
    {"1 5", std::nullopt, std::nullopt},
    {"72kg", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"1E400", std::nullopt, std::nullopt},
    {"-1E400", std::nullopt, std::nullopt},
    {"1,7976931348623159E308", std::nullopt, std::nullopt},
    {"1E99999999999999999999", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
};

TEST(TryStrToFloat, AcceptsOnlyTheRegionalForm) {
    for (const auto& c : parseCases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(tryStrToFloat(c.text, germanSettings), c.german);
        EXPECT_EQ(tryStrToFloat(c.text, englishSettings), c.english);
    }
}

TEST(TryStrToFloat, KeepsTheSignOfAnUnderflowingValue) {
    const std::optional<double> value = tryStrToFloat("-1E-400", germanSettings);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 0);
    EXPECT_TRUE(std::signbit(*value));
}

TEST(TryStrToExtended, ReadsTheSameFormIntoTheWideReal) {
    EXPECT_EQ(tryStrToExtended("0,1", germanSettings), 0.1L);
    EXPECT_EQ(tryStrToExtended(" -2,7E1 ", germanSettings), -27.0L);
    EXPECT_EQ(tryStrToExtended("1.5", germanSettings), std::nullopt);
    EXPECT_EQ(tryStrToExtended("", germanSettings), std::nullopt);
    if constexpr (longDoubleIsWider) {
        EXPECT_EQ(tryStrToExtended("1E4000", germanSettings), 1e4000L);
        EXPECT_EQ(tryStrToExtended("1E5000", germanSettings), std::nullopt);
    }
}

TEST(StrToFloat, RaisesTheMessageWithTheOriginalText) {
    const char* texts[] = {"abc", " 1.5 ", "", "1,5 kJ", "Gr\xC3\xBC\xC3\x9F"};
    for (const char* text : texts) {
        try {
            strToFloat(text, germanSettings);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + text + "' ist kein g\xC3\xBCltiger Gleitkommawert");
        }
    }
    EXPECT_EQ(strToFloat("1051,2", germanSettings), 1051.2);
}

// Short texts of digits with a decimal separator anywhere read as the standard conversion reads
// them, at every length up to where the digits stop being exact and beyond.
TEST(TryStrToFloat, ReadsShortDecimalsAsTheStandardConversion) {
    std::mt19937_64 random(20);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int k = 0; k < 20000; ++k) {
        const std::size_t length = 1 + static_cast<std::size_t>(k % 18);
        std::string ascii;
        for (std::size_t place = 0; place < length; ++place)
            ascii += static_cast<char>('0' + digit(random));
        const std::size_t point = static_cast<std::size_t>(k / 18 % (length + 2));
        if (point <= length)
            ascii.insert(point, 1, '.');
        double expected = 0;
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), expected);
        std::string german = ascii;
        std::replace(german.begin(), german.end(), '.', ',');
        SCOPED_TRACE(german);
        ASSERT_EQ(tryStrToFloat(german, germanSettings), expected);
        ASSERT_EQ(tryStrToFloat(ascii, englishSettings), expected);
        ASSERT_EQ(tryStrToExtended(german, germanSettings), std::strtold(ascii.c_str(), nullptr));
    }
}

struct IntCase {
    const char* text;
    std::optional<std::int32_t> expected;
};

TEST(TryStrToInt, ReadsDecimalAndHexadecimalIntegers) {
    const IntCase cases[] = {
        {"0", 0},
        {"45", 45},
        {"-12", -12},
        {"+5", 5},
        {" 7", 7},
        {"007", 7},
        {"$FF", 255},
        {"$ff", 255},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967295", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"7 ", std::nullopt},
        {"12a", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"--1", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(tryStrToInt(c.text), c.expected);
    }
}

TEST(StrToIntDef, GivesTheFallbackForAnythingUnreadable) {
    EXPECT_EQ(strToIntDef("45", 0), 45);
    EXPECT_EQ(strToIntDef("$FF", 0), 255);
    EXPECT_EQ(strToIntDef("abc", 7), 7);
    EXPECT_EQ(strToIntDef("", -1), -1);
    EXPECT_EQ(strToIntDef("2147483648", 3), 3);
}

enum class Fault { None, ZeroDivide, InvalidOp, Overflow };

struct FloatCase {
    const char* name;
    std::function<double()> operation;
    Fault fault;
    double result; // when no fault
};

const char* messageOf(Fault fault) {
    switch (fault) {
    case Fault::ZeroDivide:
        return "Gleitkommadivision durch Null";
    case Fault::InvalidOp:
        return "Ung\xC3\xBCltige Gleitkommaoperation";
    case Fault::Overflow:
        return "Gleitkomma\xC3\xBC"
               "berlauf";
    case Fault::None:
        break;
    }
    return "";
}

TEST(FloatArithmetic, RaisesDivisionByZeroInvalidOperationAndOverflow) {
    const FloatCase cases[] = {
        {"0/0", [] { return fp::div(0, 0); }, Fault::InvalidOp, 0},
        {"5/0", [] { return fp::div(5, 0); }, Fault::ZeroDivide, 0},
        {"-5/0", [] { return fp::div(-5, -0.0); }, Fault::ZeroDivide, 0},
        {"NaN/1", [] { return fp::div(notANumber, 1); }, Fault::InvalidOp, 0},
        {"NaN/0", [] { return fp::div(notANumber, 0); }, Fault::InvalidOp, 0},
        {"inf/inf", [] { return fp::div(infinity, infinity); }, Fault::InvalidOp, 0},
        {"1e300/1e-300", [] { return fp::div(1e300, 1e-300); }, Fault::Overflow, 0},
        {"1e-300/1e300", [] { return fp::div(1e-300, 1e300); }, Fault::None, 0},
        {"175/25", [] { return fp::div(175, 25); }, Fault::None, 7},
        {"(-1)^0.75", [] { return fp::power(-1, 0.75); }, Fault::InvalidOp, 0},
        {"(-72)^2", [] { return fp::power(-72, 2); }, Fault::InvalidOp, 0},
        {"0^0.75", [] { return fp::power(0, 0.75); }, Fault::None, 0},
        {"0^0.333333333", [] { return fp::power(0, 0.333333333); }, Fault::None, 0},
        {"0^-1", [] { return fp::power(0, -1); }, Fault::ZeroDivide, 0},
        {"0^0", [] { return fp::power(0, 0); }, Fault::None, 1},
        {"(-3)^0", [] { return fp::power(-3, 0); }, Fault::None, 1},
        {"16^0.75", [] { return fp::power(16, 0.75); }, Fault::None, 8},
        {"NaN^2", [] { return fp::power(notANumber, 2); }, Fault::InvalidOp, 0},
        {"10^400", [] { return fp::power(10, 400); }, Fault::Overflow, 0},
        {"10^-400", [] { return fp::power(10, -400); }, Fault::None, 0},
        {"1e308*10", [] { return fp::mul(1e308, 10); }, Fault::Overflow, 0},
        {"-1e308*10", [] { return fp::mul(-1e308, 10); }, Fault::Overflow, 0},
        {"1e-200*1e-200", [] { return fp::mul(1e-200, 1e-200); }, Fault::None, 0},
        {"inf*0", [] { return fp::mul(infinity, 0); }, Fault::InvalidOp, 0},
        {"1.06*1000", [] { return fp::mul(1.06, 1000); }, Fault::None, 1060},
        {"1e308+1e308", [] { return fp::add(1e308, 1e308); }, Fault::Overflow, 0},
        {"inf+-inf", [] { return fp::add(infinity, -infinity); }, Fault::InvalidOp, 0},
        {"0.5+0.25", [] { return fp::add(0.5, 0.25); }, Fault::None, 0.75},
        {"-1e308-1e308", [] { return fp::sub(-1e308, 1e308); }, Fault::Overflow, 0},
        {"inf-inf", [] { return fp::sub(infinity, infinity); }, Fault::InvalidOp, 0},
        {"30-25", [] { return fp::sub(30, 25); }, Fault::None, 5},
        {"checked NaN", [] { return fp::checked(notANumber); }, Fault::InvalidOp, 0},
        {"checked inf", [] { return fp::checked(infinity); }, Fault::Overflow, 0},
        {"checked -inf", [] { return fp::checked(-infinity); }, Fault::Overflow, 0},
        {"checked 1.5", [] { return fp::checked(1.5); }, Fault::None, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const double result = c.operation();
            EXPECT_EQ(c.fault, Fault::None);
            EXPECT_EQ(result, c.result);
        } catch (const FloatError& error) {
            EXPECT_EQ(std::string(error.what()), messageOf(c.fault));
        }
    }
}

TEST(FloatArithmetic, LetsAnInfiniteOperandPassWithoutOverflow) {
    EXPECT_EQ(fp::add(infinity, 1), infinity);
    EXPECT_EQ(fp::mul(-infinity, 2), -infinity);
}

} // namespace
