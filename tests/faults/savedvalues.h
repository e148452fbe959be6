// The settings file that an earlier end of the program left, with the values that the fault tests
// tell apart.
#pragma once

#include "../settings/initext.h"

#include <string>

struct SavedValues {
    const char* gewicht;
    const char* alter;
    const char* geschlecht;
};

inline std::string settingsText(const SavedValues& values) {
    const std::string gewicht = std::string("gewicht=") + values.gewicht;
    const std::string alter = std::string("alter=") + values.alter;
    const std::string geschlecht = std::string("geschlecht=") + values.geschlecht;
    return iniText({"[Brennwerkmainform]", "SektionVorhanden=1", gewicht, "groesse=175", alter,
                    "dauerwahl=0", "dauer=60", geschlecht, "taetigkeit=", "taetigkeitI=-1",
                    "palwert=1,4", "palstufe=", "palstufeI=-1", "usepal=0", "", "[Check]",
                    "WroteSuccesful=1", ""});
}
