// The working activity list: the built-in activities, or the user's own list from
// "taetigkeiten.ini" in the settings folder (created from the built-in table on the first start).
#pragma once

#include "tables.h"

#include <filesystem>
#include <vector>

inline constexpr const char* activityFileName = "taetigkeiten.ini";

std::vector<Taetigkeitsrec> builtinActivities();

// Fills `liste` with the built-in activities, then replaces them with the file's list if the file
// exists, or creates the file from them. The file is only ever written when it is created, so the
// user's comments and layout survive. Raises platform::RangeError for a negative (or absurdly
// large) count and platform::FileError when the file cannot be read or created; `liste` then
// holds what it held at that moment.
void buildTaetigkeitsliste(std::vector<Taetigkeitsrec>& liste,
                           const std::filesystem::path& settingsFolder);
