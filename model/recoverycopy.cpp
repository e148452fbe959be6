#include "recoverycopy.h"

#include "platform/atomicfile.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

constexpr std::string_view prefix = "wiederherstellung-";
constexpr std::string_view suffix = ".brennwerk";
// Far more copies than anyone runs at once; a number beyond is no name the program wrote.
constexpr int largestNumber = 9999;

} // namespace

std::string recoveryFileName(int number) {
    return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

std::string setAsideFileName(int number) {
    return std::string(prefix) + std::to_string(number) + "-beschaedigt" + std::string(suffix);
}

std::optional<int> recoveryCopyNumber(std::string_view fileName) {
    if (!fileName.starts_with(prefix) || !fileName.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // From 1, as the program writes them: no sign, no leading zero.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9' || error != std::errc() ||
        end != digits.data() + digits.size() || number > largestNumber)
        return std::nullopt;
    return number;
}

std::vector<int> recoveryCopiesIn(const std::filesystem::path& folder) {
    std::vector<int> numbers;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (const auto number = recoveryCopyNumber(platform::pathToUtf8(entry->path().filename())))
            numbers.push_back(*number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
