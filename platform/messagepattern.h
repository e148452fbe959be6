// The program's message texts with placeholders: each "%s" takes the next argument, in order, and
// "%%" gives "%". A pattern is taken apart once, so that a text filled for every row of a long
// table is not searched again each time.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class MessagePattern {
public:
    explicit MessagePattern(std::string_view pattern);

    // Appends the pattern filled with the arguments: a "%s" without argument stays as it is, and
    // arguments beyond the placeholders are left out.
    void appendTo(std::string& text, std::initializer_list<std::string_view> arguments) const;

private:
    // The texts around the placeholders, "%%" already made "%"; one more than placeholders.
    std::vector<std::string> texts_;
};

} // namespace platform
