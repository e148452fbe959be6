// The rules by which a number field turns its text into numbers: cleaning, conversion, integer
// part.
#pragma once

#include "platform/regional.h"

#include <QString>

#include <cstdint>

// The field's real: the 32-bit build keeps the 80-bit extended real it has always had.
#if defined(__i386__)
using EditReal = long double;
#else
using EditReal = double;
#endif

namespace controls {

// The text with every character removed that cannot stand in a number: digits, "-" and thousands
// separators stay wherever they are, of the decimal separators only the last one. With digits
// above 0, whatever follows the first `digits` characters behind that separator is cut off.
QString cleanedNumberText(const QString& text, const platform::RegionalSettings& settings,
                          int digits);

// The number the text stands for, thousands separators ignored; 0 for a text that is no number.
EditReal numberOfText(const QString& text, const platform::RegionalSettings& settings);

// Whether the text holds a thousands separator that groups nothing: one not followed by exactly
// three digits ("72.5" under German settings, typed for "72,5"; "1.234" groups).
bool hasStrayThousandSeparator(const QString& text, const platform::RegionalSettings& settings);

// The integer part, truncated toward zero. A value beyond the 32-bit range gives the nearest end
// of the range, so a huge entry still reads as "as large as possible" rather than wrapping.
std::int32_t integerPart(EditReal value);

} // namespace controls
