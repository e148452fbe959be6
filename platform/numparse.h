// Text to numbers under the regional settings.
#pragma once

#include "regional.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Strict conversion: optional blanks around, optional sign, digits with the regional decimal
// separator only (no grouping), optional exponent (E or e, optional sign, digits). Anything else,
// an empty text or a value out of range fails.
std::optional<double> tryStrToFloat(std::string_view text,
                                    const RegionalSettings& settings = regionalSettings());
std::optional<long double> tryStrToExtended(std::string_view text,
                                            const RegionalSettings& settings = regionalSettings());

// As tryStrToFloat, but a failure raises ConvertError "'<text>' ist kein gültiger Gleitkommawert".
double strToFloat(std::string_view text, const RegionalSettings& settings = regionalSettings());

// A 32-bit integer: optional leading blanks, optional sign, decimal digits or hexadecimal after
// "0x"/"0X" or "$". Anything else, or a value out of range, fails.
std::optional<std::int32_t> tryStrToInt(std::string_view text);
std::int32_t strToIntDef(std::string_view text, std::int32_t fallback);

} // namespace platform
