// Numbers to text under the regional settings. Rounding is half away from zero, applied to the
// shortest decimal form that reads back as the same value (so 0.25 -> "0,3", 1051.2 stays 1051,2).
#pragma once

#include "regional.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

// The general format of the INI files: up to 15 significant digits, no trailing zeros, no
// grouping; exponent form below 0.00001 or with more than 15 integer digits ("1E-6", "1,5E20").
std::string formatGeneral(double value, const RegionalSettings& settings = regionalSettings());

// Fixed decimals without grouping, as "%.0f", "%.1f" and the patterns "#0.0"/"##0.0" give them.
std::string formatFixed(double value, int decimals,
                        const RegionalSettings& settings = regionalSettings());

// Fixed decimals with the integer digits grouped by threes (1234.5, 1 decimal -> "1.234,5").
std::string formatNumber(double value, int decimals,
                         const RegionalSettings& settings = regionalSettings());

// The runtime's float-to-text conversion with a format, significant digits and decimals; the
// long double overload serves the 80-bit real of the i386 build.
std::string formatFloat(long double value, FloatFormat format, int precision, int digits,
                        const RegionalSettings& settings = regionalSettings());

// A printf-like helper for the program's message texts: replaces each "%s" with the next
// argument, in order ("%%" gives "%"). Numbers are formatted by the caller.
std::string fillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> arguments);

} // namespace platform
