// The names of a save's temporary files: hidden, with the program's name and a random part, so
// that no file of the user's is ever taken for one: ".<file>.brennwerk-<8 hex digits>.tmp", with
// the file's name cut short where the whole would pass the longest name a folder takes.
#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

std::filesystem::path temporaryNameFor(const std::filesystem::path& target, std::uint32_t random);
bool isTemporaryFileOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

// A save that was killed or lost its power leaves its temporary file behind; a later save of
// the same file clears such leftovers, once they are an hour old, so that they do not pile up.
// Best effort: what cannot be removed stays.
void removeLeftoverTemporaries(const std::filesystem::path& target);

} // namespace platform
