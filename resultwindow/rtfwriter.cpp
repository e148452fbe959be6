#include "rtfwriter.h"

#include "platform/textcodec.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

std::string hexByte(unsigned char byte) {
    std::array<char, 3> digits{};
    std::snprintf(digits.data(), digits.size(), "%02x", byte);
    return digits.data();
}

// Readers that know no Unicode show the fallback "?" (written as \'3f: some readers take a
// literal "?" together with the word after it as the part to skip).
std::string unicodeEscape(char16_t unit) {
    return "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "\\'3f";
}

std::string escapedText(const QString& text) {
    std::string rtf;
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}')
            rtf += {'\\', static_cast<char>(unit)};
        else if (unit == u'\t')
            rtf += "\\tab ";
        else if (unit == QChar::LineSeparator)
            rtf += "\\line ";
        else if (unit >= 0x20 && unit < 0x7F)
            rtf += static_cast<char>(unit);
        else if (unit < 0x20 || unit == QChar::ObjectReplacementCharacter)
            continue; // control characters and embedded objects have no text to write
        else if (const auto byte = platform::windows1252Byte(unit))
            rtf += "\\'" + hexByte(*byte);
        else
            rtf += unicodeEscape(unit);
    }
    return rtf;
}

// In the font table a literal ";" ends the name; one inside the name is written as a byte.
std::string escapedFontName(const QString& name) {
    std::string rtf;
    for (const char byte : escapedText(name))
        rtf += byte == ';' ? std::string("\\'3b") : std::string(1, byte);
    return rtf;
}

struct CharacterLook {
    int font = 0;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int colour = 0; // 0: the reader's automatic text colour

    bool operator==(const CharacterLook&) const = default;
};

std::string controlWords(const CharacterLook& look) {
    std::string rtf = "\\f" + std::to_string(look.font) + "\\fs" + std::to_string(look.halfPoints);
    if (look.bold)
        rtf += "\\b";
    if (look.italic)
        rtf += "\\i";
    if (look.underline)
        rtf += "\\ul";
    if (look.strikeOut)
        rtf += "\\strike";
    if (look.colour != 0)
        rtf += "\\cf" + std::to_string(look.colour);
    return rtf;
}

int halfPoints(const QFont& font) {
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    return qRound(points * 2);
}

template <class Item> int indexAdding(QList<Item>& items, const Item& item) {
    const qsizetype index = items.indexOf(item);
    if (index >= 0)
        return static_cast<int>(index);
    items.append(item);
    return static_cast<int>(items.size() - 1);
}

// The image's bytes in hexadecimal, in lines of a readable length.
std::string pictureGroup(const RtfPicture& picture) {
    constexpr std::size_t bytesPerLine = 64;
    std::string rtf = "{\\pict\\pngblip\\picw" + std::to_string(picture.widthPixels) + "\\pich" +
                      std::to_string(picture.heightPixels) + "\\picwgoal" +
                      std::to_string(picture.widthTwips) + "\\pichgoal" +
                      std::to_string(picture.heightTwips) + "\n";
    rtf.reserve(rtf.size() + picture.png.size() * 2 + picture.png.size() / bytesPerLine + 4);
    for (std::size_t index = 0; index < picture.png.size(); ++index) {
        rtf += hexByte(static_cast<unsigned char>(picture.png[index]));
        if ((index + 1) % bytesPerLine == 0)
            rtf += '\n';
    }
    return rtf + "}";
}

class RtfWriter {
public:
    RtfWriter(const QTextDocument& textDocument, const RtfPage& paper)
        : document(textDocument), page(paper), defaultLook(lookOf(QTextCharFormat())) {}

    // The pictures follow the text, each in a paragraph of its own after an empty one.
    std::string write(const std::vector<RtfPicture>& pictures, const std::string& after) {
        std::string body;
        for (QTextBlock block = document.begin(); block != document.end(); block = block.next())
            body += paragraph(block);
        for (const RtfPicture& picture : pictures)
            body += "\\par\n" + pictureGroup(picture) + "\\par\n";
        if (!after.empty())
            body += "\\pard\\plain\n" + after;
        return header() + body + "}\n";
    }

private:
    CharacterLook lookOf(const QTextCharFormat& format) {
        const QFont font = format.font().resolve(document.defaultFont());
        CharacterLook look;
        look.font =
            indexAdding(fonts, FontEntry{font.family(), font.fixedPitch() ||
                                                            font.styleHint() == QFont::Monospace});
        look.halfPoints = halfPoints(font);
        look.bold = font.bold();
        look.italic = font.italic();
        look.underline = font.underline();
        look.strikeOut = font.strikeOut();
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            look.colour = 1 + indexAdding(colours, format.foreground().color());
        return look;
    }

    std::string paragraph(const QTextBlock& block) {
        std::string rtf;
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            const CharacterLook look = lookOf(fragment.charFormat());
            const std::string text = escapedText(fragment.text());
            if (look == defaultLook) {
                rtf += text;
            } else {
                rtf += '{';
                rtf += controlWords(look);
                rtf += ' ';
                rtf += text;
                rtf += '}';
            }
        }
        return rtf + "\\par\n";
    }

    std::string fontTable() const {
        std::string table = "{\\fonttbl";
        for (qsizetype index = 0; index < fonts.size(); ++index)
            table += "{\\f" + std::to_string(index) +
                     (fonts[index].fixedPitch ? "\\fmodern\\fprq1" : "\\fnil") + "\\fcharset0 " +
                     escapedFontName(fonts[index].family) + ";}";
        return table + "}\n";
    }

    std::string colourTable() const {
        if (colours.isEmpty())
            return {};
        std::string table = "{\\colortbl ;";
        for (const QColor& colour : colours)
            table += "\\red" + std::to_string(colour.red()) + "\\green" +
                     std::to_string(colour.green()) + "\\blue" + std::to_string(colour.blue()) +
                     ";";
        return table + "}\n";
    }

    // Word by word: GCC 12 at -O3 warns falsely about a chain of + on temporaries here.
    std::string pageFormat() const {
        std::string format;
        const auto add = [&format](const char* word, double millimetres) {
            format += word;
            format += std::to_string(qRound(millimetres * twipsPerMillimetre));
        };
        add("\\paperw", a4WidthMillimetres);
        add("\\paperh", a4HeightMillimetres);
        add("\\margl", page.left);
        add("\\margr", page.right);
        add("\\margt", page.top);
        add("\\margb", page.bottom);
        return format + "\n";
    }

    std::string header() const {
        return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031" + fontTable() + colourTable() +
               pageFormat() + "\\viewkind4\\uc1\\pard\\plain" + controlWords(defaultLook) + " ";
    }

    struct FontEntry {
        QString family;
        bool fixedPitch = false;
        bool operator==(const FontEntry&) const = default;
    };
    static constexpr double twipsPerMillimetre = 1440 / 25.4;

    const QTextDocument& document;
    RtfPage page;
    QList<FontEntry> fonts;
    QList<QColor> colours;
    CharacterLook defaultLook;
};

} // namespace

std::string documentToRtf(const QTextDocument& document, const std::vector<RtfPicture>& pictures,
                          const RtfPage& page, const std::string& rtfAfterPictures) {
    return RtfWriter(document, page).write(pictures, rtfAfterPictures);
}

std::string rtfText(const QString& text) {
    return escapedText(text);
}
