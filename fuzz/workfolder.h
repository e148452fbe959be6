// The folder in which a fuzz target writes the files it reads: one for the whole run, removed at
// its end; in memory where there is a memory file system, since every save flushes the file.
#pragma once

#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace workfolder {

namespace fs = std::filesystem;

inline fs::path temporaryFolder() {
    std::error_code error;
    return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

inline fs::path madeWorkFolder() {
    std::string pattern = (temporaryFolder() / "brennwerk-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "a work folder can be made");
    return pattern;
}

void removeWorkFolder();

inline const fs::path& workFolder() {
    static const fs::path folder = madeWorkFolder();
    // Registered once the folder exists, so that it runs before the folder's path is destroyed.
    [[maybe_unused]] static const int removedAtExit = std::atexit(removeWorkFolder);
    return folder;
}

inline void removeWorkFolder() {
    std::error_code ignored;
    fs::remove_all(workFolder(), ignored);
}

inline void writeBytes(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace workfolder
