// Inputs with which the fuzz targets broke a promise of the code they test, each kept as a case
// of its own that says what went wrong.
#include "rtfreading.h"

#include "platform/textcodec.h"
#include "resultwindow/rtfwriter.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Pasted rich text can bring any font name. Written as it is, a ";" inside it ends the font
// table entry early, and a reader takes the rest of the name as text of the table.
TEST(FuzzFindings, AFontNameWithASemicolonStaysOneName) {
    platform::setAnsiCodePage(platform::codePageWindows1252);
    QTextDocument document;
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Sans;Serif")});
    QTextCursor(&document).insertText(QStringLiteral("Grundumsatz"), format);
    const RtfReading reading = readRtf(documentToRtf(document));
    EXPECT_EQ(reading.problem, "");
    EXPECT_EQ(reading.text, u"Grundumsatz\n");
}

} // namespace
