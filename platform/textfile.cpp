/*
 * Detects the encoding while the bytes are still in place, then moves them into the decoder.
 */
#include "textfile.h"

#include "atomicfile.h"

#include <utility>

namespace platform {

TextFile readTextFile(const std::filesystem::path& file) {
    std::string bytes = readWholeFile(file);
    const TextEncoding encoding = detectEncoding(bytes);
    return {encoding, decodeText(std::move(bytes), encoding)};
}

} // namespace platform
