/*
 * Takes a message pattern apart at its placeholders once and fills it as often as needed. The
 * constructor collects the fixed texts, and appendTo() writes them in turn with the arguments:
 * text 0, argument 0, text 1 and so on.
 */
#include "messagepattern.h"

#include <algorithm>
#include <cstddef>

namespace platform {

// Starts with one empty text, so that back() exists from the beginning. "%s: 5%%" gives the texts
// "" and ": 5%".
MessagePattern::MessagePattern(std::string_view pattern) : texts_(1) {
    while (!pattern.empty()) {
        const std::size_t percent = std::min(pattern.find('%'), pattern.size());
        texts_.back() += pattern.substr(0, percent);
        pattern.remove_prefix(percent);
        if (pattern.empty())
            break;
        const char afterPercent = pattern.size() > 1 ? pattern[1] : '\0';
        if (afterPercent == 's') {
            texts_.emplace_back();
            pattern.remove_prefix(2);
        } else {
            texts_.back() += '%';
            // A "%" before any other character, or at the end, is plain text; only the "%" itself
            // is taken, and what follows is read normally.
            pattern.remove_prefix(afterPercent == '%' ? 2 : 1);
        }
    }
}

// The filled text goes into room made for it at once, piece by piece.
void MessagePattern::appendTo(std::string& text,
                              std::initializer_list<std::string_view> arguments) const {
    constexpr std::string_view unfilled = "%s";
    auto argument = [&arguments, unfilled](std::size_t placeholder) {
        return placeholder < arguments.size() ? arguments.begin()[placeholder] : unfilled;
    };
    // This sum must cover the same pieces as the writing below, since put() does not check the
    // room.
    std::size_t length = texts_.front().size();
    for (std::size_t placeholder = 0; placeholder + 1 < texts_.size(); ++placeholder)
        length += argument(placeholder).size() + texts_[placeholder + 1].size();
    const std::size_t start = text.size();
    text.resize(start + length);
    // Taken only after resize(), which may move the characters; for the same reason the arguments
    // must not be views into text.
    char* out = text.data() + start;
    auto put = [&out](std::string_view piece) { out = std::copy(piece.begin(), piece.end(), out); };
    put(texts_.front());
    for (std::size_t placeholder = 0; placeholder + 1 < texts_.size(); ++placeholder) {
        put(argument(placeholder));
        put(texts_[placeholder + 1]);
    }
}

} // namespace platform
