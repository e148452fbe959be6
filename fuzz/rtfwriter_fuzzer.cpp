// The report's RTF writer, on any text with any of the character formats that typing and pasting
// into the result window can give it: the document is well formed 7-bit RTF, every font name
// stands alone in the font table, and reading it gives back exactly the text of the window.
// With BRENNWERK_RTF_SAMPLES set to a folder, each document is also written there with its text,
// for scripts/fuzz.sh to hand to a real reader (unrtf).
#include "fuzzcheck.h"
#include "rtfreading.h"

#include "platform/textcodec.h"
#include "resultwindow/rtfwriter.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Takes the input apart byte by byte; an exhausted input gives zeros and empty texts.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }
    QString text(std::size_t length) {
        const std::size_t available = std::min(length, size_ - std::min(position_, size_));
        const auto* start = reinterpret_cast<const char*>(data_ + position_);
        position_ += available;
        return QString::fromUtf8(start, static_cast<qsizetype>(available));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

enum FormatBit : std::uint8_t {
    bold = 1,
    italic = 2,
    underline = 4,
    strikeOut = 8,
    colour = 16,
    family = 32,
    newParagraph = 64,
    size = 128,
};

QTextCharFormat formatFrom(std::uint8_t bits, ByteSource& source) {
    QTextCharFormat format;
    format.setFontWeight((bits & bold) != 0 ? QFont::Bold : QFont::Normal);
    format.setFontItalic((bits & italic) != 0);
    format.setFontUnderline((bits & underline) != 0);
    format.setFontStrikeOut((bits & strikeOut) != 0);
    if ((bits & colour) != 0)
        format.setForeground(QColor(source.byte(), source.byte(), source.byte()));
    if ((bits & family) != 0) {
        constexpr std::uint8_t longestName = 40;
        format.setFontFamilies({source.text(source.byte() % longestName)});
    }
    if ((bits & size) != 0)
        format.setFontPointSize(1 + source.byte() / 2.0);
    return format;
}

// The result window's text: runs of text, each with its own format, some in new paragraphs.
void fillDocument(QTextDocument& document, ByteSource& source) {
    QFont reportFont(QStringLiteral("Lucida Console"));
    reportFont.setPixelSize(18);
    document.setDefaultFont(reportFont);
    QTextCursor cursor(&document);
    while (!source.empty()) {
        const std::uint8_t bits = source.byte();
        const QTextCharFormat format = formatFrom(bits, source);
        if ((bits & newParagraph) != 0)
            cursor.insertBlock();
        cursor.insertText(source.text(source.byte()), format);
    }
}

// What a reader must find: each paragraph's text and its end, without the control characters
// and embedded objects, which have no text.
std::u16string textOf(const QTextDocument& document) {
    std::u16string text;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next()) {
        for (const QChar character : block.text()) {
            const char16_t unit = character.unicode();
            if ((unit >= 0x20 || unit == u'\t') && unit != QChar::ObjectReplacementCharacter)
                text += unit;
        }
        text += u'\n';
    }
    return text;
}

void writeSample(const char* folder, const std::string& rtf, const std::u16string& text) {
    static int count = 0;
    const std::string name = std::string(folder) + "/" + std::to_string(++count);
    std::ofstream(name + ".rtf", std::ios::binary) << rtf;
    std::ofstream(name + ".txt", std::ios::binary) << QString::fromStdU16String(text).toStdString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need the application object; it lives as long as the process.
    static QGuiApplication* const application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
    platform::setAnsiCodePage(platform::codePageWindows1252);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource source(data, size);
    QTextDocument document;
    fillDocument(document, source);
    const std::string rtf = documentToRtf(document);
    const RtfReading reading = readRtf(rtf);
    if (!reading.problem.empty())
        std::fprintf(stderr, "%s\n", reading.problem.c_str());
    require(reading.problem.empty(), "the document is well-formed RTF");
    const std::u16string text = textOf(document);
    require(reading.text == text, "the document holds exactly the window's text");
    if (const char* samples = std::getenv("BRENNWERK_RTF_SAMPLES"))
        writeSample(samples, rtf, text);
    return 0;
}
