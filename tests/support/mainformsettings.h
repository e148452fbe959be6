// The settings file that an end of the program leaves, with the main window's values: all 18
// lines, as the program writes them.
#pragma once

#include "initext.h"

#include <string>
#include <string_view>

// Each value as the file holds it; by default the window's design values.
struct MainFormValues {
    std::string_view gewicht = "72";
    std::string_view groesse = "175";
    std::string_view alter = "25";
    std::string_view dauerwahl = "0";
    std::string_view dauer = "60";
    std::string_view geschlecht = "1";
    std::string_view taetigkeit = "";
    std::string_view taetigkeitI = "-1";
    std::string_view palwert = "1,4";
    std::string_view palstufe = "";
    std::string_view palstufeI = "-1";
    std::string_view usepal = "0";
};

inline std::string mainFormSettings(const MainFormValues& values = {}) {
    const auto line = [](std::string_view key, std::string_view value) {
        return std::string(key) + "=" + std::string(value);
    };
    return iniText({"[Brennwerkmainform]", "SektionVorhanden=1", line("gewicht", values.gewicht),
                    line("groesse", values.groesse), line("alter", values.alter),
                    line("dauerwahl", values.dauerwahl), line("dauer", values.dauer),
                    line("geschlecht", values.geschlecht), line("taetigkeit", values.taetigkeit),
                    line("taetigkeitI", values.taetigkeitI), line("palwert", values.palwert),
                    line("palstufe", values.palstufe), line("palstufeI", values.palstufeI),
                    line("usepal", values.usepal), "", "[Check]", "WroteSuccesful=1", ""});
}
