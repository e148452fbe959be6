// A small reader of the RTF that the report's writer produces, strict where real readers are
// lenient: it takes the document apart group by group and gives back its text, or says where
// the document is not well formed.
#pragma once

#include <string>
#include <string_view>

struct RtfReading {
    std::u16string text; // paragraphs end with "\n"; \tab is "\t", \line U+2028
    std::string problem; // empty for a well-formed document
};

// \'hh bytes are read in the ANSI code page, which must be Windows-1252 as the document says.
RtfReading readRtf(std::string_view rtf);
