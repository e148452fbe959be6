// Parts of the program that live in a library of their own and are loaded on first use: the
// printing and the update check's HTTP client need large libraries (the print system, the network
// stack with its proxy and Kerberos libraries) that every start would otherwise load and link
// while the user waits for the window, although most runs never print or check for updates.
// Linux only: the Windows program links every part into its program file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

using LateFunction = void (*)();

// The function `symbol` in the library `fileName`, searched in the program's
// folder (a build) and then in `installedFolder` relative to it (an installation). The library
// stays loaded until the program ends. Raises Error with a German message when the library is
// missing or broken.
LateFunction lateFunction(const std::string& fileName, const std::filesystem::path& installedFolder,
                          const char* symbol);

// The same from one folder only.
LateFunction lateFunctionIn(const std::filesystem::path& folder, const std::string& fileName,
                            const char* symbol);

// A new Part from the library's entry `entry`, a function without arguments that returns it.
template <class Part>
std::unique_ptr<Part> createLatePart(const std::string& fileName,
                                     const std::filesystem::path& installedFolder,
                                     const char* entry) {
    using Create = Part* (*)();
    const auto create = reinterpret_cast<Create>(lateFunction(fileName, installedFolder, entry));
    return std::unique_ptr<Part>(create());
}

} // namespace platform
