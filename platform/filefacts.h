// What a file that replaces another takes on from it besides the content, so that a save changes
// nothing but the content: on Linux the access rights; on Windows the access control list, the
// attributes (hidden, system, archive, not indexed), the creation time and the alternate data
// streams (the mark of a download, say). Best effort: what cannot be taken over is left.
#pragma once

#include <cstdio>
#include <filesystem>

namespace platform {

// Who may read and change the file: taken on as soon as the new file is made, so that its content
// is never open to more users than the old one's.
void takeAccessOf(const std::filesystem::path& replaced, std::FILE* replacement);
// The rest, once the new file is written (writing would mark it for the archive anew).
void takeFactsOf(const std::filesystem::path& replaced, const std::filesystem::path& replacement,
                 std::FILE* open);

} // namespace platform
