#include "regional.h"

namespace platform {

namespace {

RegionalSettings& currentSettings() {
    static RegionalSettings settings = germanSettings;
    return settings;
}

} // namespace

const RegionalSettings& regionalSettings() {
    return currentSettings();
}

void setRegionalSettings(const RegionalSettings& settings) {
    currentSettings() = settings;
}

} // namespace platform
