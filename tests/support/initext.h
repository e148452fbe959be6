// The bytes of an INI file as the program writes it, from its lines.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string iniText(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}
