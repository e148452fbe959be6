// The recovery copies in the settings folder: the day of a running copy of the program whose
// table holds rows not saved, in the day files' format, so that a crash, a kill or the session's
// end loses nothing. Each running copy writes its own, numbered by the copy mark it holds
// (platform/runningmark.h): "wiederherstellung-<number>.brennwerk". A copy that could not be
// read is kept aside as "wiederherstellung-<number>-beschaedigt.brennwerk".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string recoveryFileName(int number);
std::string setAsideFileName(int number);

// The number of a recovery copy's file name; none for any other name.
std::optional<int> recoveryCopyNumber(std::string_view fileName);

// The numbers of the recovery copies in `folder`, smallest first.
std::vector<int> recoveryCopiesIn(const std::filesystem::path& folder);
