// The report as a Rich Text Format document: the text of every paragraph with the character
// formatting the user gave it (font, size, bold, italic, underline, strike-out, colour), and
// after the text the report's pictures as PNG images.
#pragma once

#include <string>
#include <vector>

class QString;
class QTextDocument;

struct RtfPicture {
    std::string png;
    int widthPixels = 0;
    int heightPixels = 0;
    int widthTwips = 0; // the size on paper
    int heightTwips = 0;
};

// The page the file declares: A4 and its margins, in millimetres.
struct RtfPage {
    double left = 25;
    double top = 25;
    double right = 25;
    double bottom = 25;
};
inline constexpr double a4WidthMillimetres = 210;
inline constexpr double a4HeightMillimetres = 297;

// The bytes of the RTF file (7-bit ASCII; other characters as Windows-1252 or Unicode escapes),
// the pictures each in a paragraph of its own after the text. Each font names its family too
// (\fmodern for a fixed-pitch one), so that a reader without the font takes one of its kind.
// RTF paragraphs given in `rtfAfterPictures` (the comparison section, each setting its own look)
// follow the pictures.
std::string documentToRtf(const QTextDocument& document,
                          const std::vector<RtfPicture>& pictures = {}, const RtfPage& page = {},
                          const std::string& rtfAfterPictures = {});

// Text as RTF: the special characters escaped, others as Windows-1252 bytes or Unicode escapes.
std::string rtfText(const QString& text);
