// Locales of the test's own, compiled from the system's sources (package locales) into a folder;
// a process finds them there through LOCPATH. POSIX only.
#pragma once

#ifndef _WIN32

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

// Each locale is named "name=source,code set"; they are compiled side by side. Returns false when
// the system cannot make them all.
inline bool makeLocales(const std::filesystem::path& folder,
                        std::initializer_list<const char*> locales) {
    std::filesystem::create_directories(folder);
    std::string command;
    for (const std::string locale : locales) {
        const auto equals = locale.find('=');
        const auto comma = locale.find(',');
        command += "localedef -c -i " + locale.substr(equals + 1, comma - equals - 1) + " -f " +
                   locale.substr(comma + 1) + " '" + (folder / locale.substr(0, equals)).string() +
                   "' >/dev/null 2>&1 & ";
    }
    [[maybe_unused]] const int status = std::system((command + "wait").c_str());
    return std::ranges::all_of(locales, [&](const std::string locale) {
        const std::filesystem::path made = folder / locale.substr(0, locale.find('='));
        return std::filesystem::exists(made / "LC_CTYPE") &&
               std::filesystem::exists(made / "LC_NUMERIC");
    });
}

#endif
