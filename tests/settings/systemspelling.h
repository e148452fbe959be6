// Where the systems spell the same thing differently: the separators of a folder's path as the
// path edit holds it.
#pragma once

#include <algorithm>
#include <string>

// A path written with "/" in the system's own spelling.
inline std::string nativePath(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}
