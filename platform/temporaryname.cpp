#include "temporaryname.h"

#include "atomicfile.h"
#include "filecalls.h"

#include <string>
#include <string_view>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view marker = ".brennwerk-";
constexpr std::string_view suffix = ".tmp";
constexpr std::string_view hexDigits = "0123456789abcdef";
constexpr std::size_t randomDigits = 8;

std::string prefixFor(const fs::path& target) {
    std::string prefix(".");
    prefix.append(pathToUtf8(target.filename())).append(marker);
    return prefix;
}

} // namespace

fs::path temporaryNameFor(const fs::path& target, std::uint32_t random) {
    std::string name = prefixFor(target);
    for (std::size_t digit = randomDigits; digit-- > 0;)
        name.push_back(hexDigits[(random >> (4 * digit)) & 0xFu]);
    name.append(suffix);
    return target.parent_path() / pathFromUtf8(name);
}

bool isTemporaryFileOf(const fs::path& target, const fs::path& candidate) {
    const std::string name = pathToUtf8(candidate.filename());
    const std::string prefix = prefixFor(target);
    if (name.size() != prefix.size() + randomDigits + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const std::string_view random = std::string_view(name).substr(prefix.size(), randomDigits);
    return random.find_first_not_of(hexDigits) == std::string_view::npos;
}

void removeLeftoverTemporaries(const fs::path& target) {
    for (const fs::path& entry : entriesOf(target.parent_path())) {
        if (isTemporaryFileOf(target, entry))
            removeFile(entry);
    }
}

} // namespace platform
