// A text file read whole: its text in UTF-8 and the encoding it is written in.
#pragma once

#include "textcodec.h"

#include <filesystem>
#include <string>

namespace platform {

struct TextFile {
    TextEncoding encoding;
    std::string text;
};

// Raises FileError when the file cannot be read.
TextFile readTextFile(const std::filesystem::path& file);

} // namespace platform
