// The report as a Rich Text Format document: the text of every paragraph with the character
// formatting the user gave it (font, size, bold, italic, underline, strike-out, colour).
#pragma once

#include <string>

class QTextDocument;

// The bytes of the RTF file (7-bit ASCII; other characters as Windows-1252 or Unicode escapes).
std::string documentToRtf(const QTextDocument& document);
