#include "temporaryname.h"

#include "atomicfile.h"
#include "filecalls.h"

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view marker = ".brennwerk-";
constexpr std::string_view suffix = ".tmp";
constexpr std::string_view hexDigits = "0123456789abcdef";
constexpr std::size_t randomDigits = 8;
// What the temporary name adds to the target's name.
constexpr std::size_t addedLength = 1 + marker.size() + randomDigits + suffix.size();

// The name is cut so that the temporary name stays within the longest name a folder takes. A
// UTF-8 character takes at least as many bytes as UTF-16 units, so bytes count on every system.
// The cut falls before a character, never inside one.
std::string_view namePartOf(std::string_view name) {
    constexpr std::size_t longest = longestName - addedLength;
    if (name.size() <= longest)
        return name;
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0u) == 0x80u)
        --end;
    return name.substr(0, end);
}

std::string prefixFor(const fs::path& target) {
    const std::string name = pathToUtf8(target.filename());
    std::string prefix(".");
    prefix.append(namePartOf(name)).append(marker);
    return prefix;
}

// A save holds its temporary file for a moment: it writes, flushes and renames it within a
// second or two, waiting about a second longer for a target that another program holds. Left
// alone for an hour, it is what a save cut short left behind; a younger one may be the save of a
// second copy of the program running now. The hour also spares a temporary on a network drive
// whose server's clock is some minutes ahead.
constexpr std::chrono::hours leftoverAge(1);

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
        if (isTemporaryFileOf(target, entry) && !writtenWithin(entry, leftoverAge))
            removeFile(entry);
    }
}

} // namespace platform
