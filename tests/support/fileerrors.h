// The program's German message for a file that cannot be read or written, and the reasons in it
// that the systems give differently for the same fault.
#pragma once

#include "onwindows.h"

#include "platform/atomicfile.h"

#include <filesystem>
#include <string>
#include <string_view>

// Windows reports a file standing where a folder should be as a missing path, and a folder
// standing where a file should be as denied access.
inline const char* const fileInPathReason =
    onWindows ? "Das System kann den angegebenen Pfad nicht finden"
              : "Ein Teil des Pfades ist kein Verzeichnis";
inline const char* const folderAsFileReason =
    onWindows ? "Zugriff verweigert" : "Ist ein Verzeichnis";

inline std::string fileFailure(const std::filesystem::path& file, std::string_view action,
                               std::string_view reason) {
    return "Die Datei \"" + platform::shownPath(file) + "\" kann nicht " + std::string(action) +
           " werden: " + std::string(reason);
}

inline std::string readFailure(const std::filesystem::path& file, std::string_view reason) {
    return fileFailure(file, "gelesen", reason);
}

inline std::string writeFailure(const std::filesystem::path& file, std::string_view reason) {
    return fileFailure(file, "geschrieben", reason);
}
