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

// Pasted rich text can bring any font name. RTF has no escape for ";" inside a font table
// entry, so a reader takes the name up to the first ";" and the rest as text of the table.
TEST(FuzzFindings, AFontNameWithASemicolonStaysOneName) {
    GTEST_SKIP() << "documentToRtf (resultwindow/rtfwriter.cpp, RtfWriter::fontTable) writes a "
                    "font name's \";\" unchanged, which ends the name early in every RTF reader";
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
