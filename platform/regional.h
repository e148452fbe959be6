// The user's regional number settings, taken once at start and used by every conversion.
#pragma once

namespace platform {

struct RegionalSettings {
    char32_t decimalSeparator = U',';
    char32_t thousandSeparator = U'.';

    friend bool operator==(const RegionalSettings&, const RegionalSettings&) = default;
};

inline constexpr RegionalSettings germanSettings{U',', U'.'};
inline constexpr RegionalSettings englishSettings{U'.', U','};

// The process-wide settings; German until the start-up code (or a test) sets them.
const RegionalSettings& regionalSettings();
void setRegionalSettings(const RegionalSettings& settings);

} // namespace platform
