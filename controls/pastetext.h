// Which part of the clipboard's text a number field takes when something is pasted into it.
#pragma once

#include <QString>

namespace controls {

enum class PasteRule {
    // Up to the first control character: a multi-line text gives its first line.
    FirstLine,
    // The whole text without leading and trailing blanks and control characters.
    TrimmedWhole,
};

// The 32-bit build has always pasted the whole trimmed text; the other builds the first line.
#if defined(__i386__)
inline constexpr PasteRule buildPasteRule = PasteRule::TrimmedWhole;
#else
inline constexpr PasteRule buildPasteRule = PasteRule::FirstLine;
#endif

QString pastedText(const QString& clipboardText, PasteRule rule = buildPasteRule);

} // namespace controls
