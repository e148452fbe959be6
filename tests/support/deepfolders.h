// Folders nested until their path has a given length, made and removed with the program's own
// file calls (on Windows the ordinary calls end at 260 characters).
#pragma once

#include "platform/atomicfile.h"
#include "platform/filecalls.h"

#include <filesystem>
#include <string>

#ifdef _WIN32
#include "platform/extendedpath.h"
#include "platform/windowsapi.h"
#endif

// Empty when a folder cannot be made.
inline std::filesystem::path makeFolderOfLength(const std::filesystem::path& base,
                                                std::size_t length) {
    std::filesystem::path folder = base;
    for (int level = 0; platform::pathToUtf8(folder).size() < length; ++level) {
        const std::size_t missing = length - platform::pathToUtf8(folder).size() - 1;
        folder /= std::string(missing <= 60 ? missing : 50, static_cast<char>('a' + level));
        if (platform::createFolders(folder))
            return {};
    }
    return folder;
}

// Removes the folders from the deepest up to base (not base), with the files in them.
inline void removeFolderTree(const std::filesystem::path& base,
                             const std::filesystem::path& deepest) {
    for (std::filesystem::path folder = deepest; folder != base; folder = folder.parent_path()) {
        for (const std::filesystem::path& entry : platform::entriesOf(folder))
            platform::removeFile(entry);
#ifdef _WIN32
        RemoveDirectoryW(platform::extendedLengthPath(folder).c_str());
#else
        std::filesystem::remove(folder);
#endif
    }
}
