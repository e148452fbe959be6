#include "documentprinter.h"

#include "paperpictures.h"

#include "platform/errors.h"

#include <buildconfig.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Within the page's margins as the page setup holds them (no nearer to the edge than the printer
// can print), in device pixels, relative to the paper's top left corner.
QRectF printableArea(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    return layout.paintRectPixels(printer.resolution());
}

// The report's widest line of a usual day, in characters of its fixed-pitch font: a row of its
// longest built-in activity with four-digit minutes and energy, as "Fahrradfahren 15 km/h (1440
// Min) mit einem Energiebedarf von 9999,9 kJ (2388,4 kcal)".
constexpr int usualLineCharacters = 86;

// The text's font on paper: as large as on the screen, smaller where the usual lines would not
// fit the width.
QFont paperFont(QFont font, const QPaintDevice& device, qreal width) {
    const qreal usualLine = QFontMetricsF(font, const_cast<QPaintDevice*>(&device))
                                .horizontalAdvance(QString(usualLineCharacters, QLatin1Char('0')));
    if (usualLine > width)
        font.setPointSizeF(font.pointSizeF() * width / usualLine);
    return font;
}

// Where a line may break: at a blank that does not stand between a number and its unit.
bool breakableAt(const QString& text, qsizetype blank) {
    static const QRegularExpression unit(QStringLiteral("^(kJ|kcal|Min|kg|%)\\b"));
    return text[blank] == QLatin1Char(' ') &&
           !unit.match(text, blank + 1, QRegularExpression::NormalMatch,
                       QRegularExpression::AnchorAtOffsetMatchOption)
                .hasMatch();
}

// The blanks at which a line too long for the width breaks, each as late as the width allows.
std::vector<qsizetype> lineBreaks(const QString& text, const QFontMetricsF& metrics, qreal width) {
    std::vector<qsizetype> breaks;
    qsizetype lineStart = 0;
    qsizetype lastBreakable = -1;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const bool tooWide =
            metrics.horizontalAdvance(text.mid(lineStart, index + 1 - lineStart)) > width;
        if (tooWide && lastBreakable > lineStart) {
            breaks.push_back(lastBreakable);
            lineStart = lastBreakable + 1;
        }
        if (breakableAt(text, index))
            lastBreakable = index;
    }
    return breaks;
}

// Lines that still do not fit break between words, never inside a figure with its unit.
void breakLongLines(QTextDocument& pages, const QFont& font, QPaintDevice& device, qreal width) {
    const QFontMetricsF metrics(font, &device);
    for (QTextBlock block = pages.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (metrics.horizontalAdvance(text) <= width)
            continue;
        for (const qsizetype blank : lineBreaks(text, metrics, width)) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + static_cast<int>(blank));
            cursor.setPosition(block.position() + static_cast<int>(blank) + 1,
                               QTextCursor::KeepAnchor);
            cursor.insertText(QString(QChar::LineSeparator));
        }
    }
}

// A copy laid out for the device's resolution and the area's size in the paper's font, so the
// editor's own layout for the screen stays untouched.
std::unique_ptr<QTextDocument> paginated(const QTextDocument& document, QPaintDevice& device,
                                         QSizeF pageSize) {
    std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&device);
    pages->setDocumentMargin(0);
    const QFont font = paperFont(document.defaultFont(), device, pageSize.width());
    pages->setDefaultFont(font);
    breakLongLines(*pages, font, device, pageSize.width());
    pages->setPageSize(pageSize);
    return pages;
}

// The text's pages, and the pictures below the text's end on its last page, or on a page of
// their own when they do not fit there.
struct Sheets {
    std::unique_ptr<QTextDocument> pages;
    int textPages = 0;
    int picturesPage = -1;
    qreal picturesTop = 0;
    // The document after the pictures, from the page where they end on.
    std::unique_ptr<QTextDocument> after;
    int afterFirstPage = -1;

    int count() const {
        const int afterEnd = after ? afterFirstPage + after->pageCount() : 0;
        return std::max({textPages, picturesPage + 1, afterEnd});
    }
};

Sheets layOutTextAndPictures(const QTextDocument& document, const PaperPictures* pictures,
                             QPaintDevice& device, const QRectF& area) {
    Sheets sheets;
    sheets.pages = paginated(document, device, area.size());
    sheets.textPages = sheets.pages->pageCount();
    const qreal height = pictures ? pictures->heightOnPaper(&device, area.width()) : 0;
    if (height <= 0)
        return sheets;
    const int lastPage = sheets.textPages - 1;
    const qreal textEnd =
        sheets.pages->documentLayout()->blockBoundingRect(sheets.pages->lastBlock()).bottom() -
        lastPage * area.height();
    const qreal top = textEnd + height / 20; // a little room between text and pictures
    if (top + height <= area.height()) {
        sheets.picturesPage = lastPage;
        sheets.picturesTop = top;
    } else {
        sheets.picturesPage = sheets.textPages;
    }
    return sheets;
}

// The document after the pictures starts on a page of its own after theirs (or the text's): a
// paginated document keeps no room at the top of its first page alone.
void layOutAfter(Sheets& sheets, const QTextDocument& after, QPaintDevice& device,
                 const QRectF& area) {
    sheets.after = paginated(after, device, area.size());
    sheets.afterFirstPage = std::max(sheets.textPages, sheets.picturesPage + 1);
}

Sheets layOut(const QTextDocument& document, const PaperPictures* pictures,
              const QTextDocument* after, QPaintDevice& device, const QRectF& area) {
    Sheets sheets = layOutTextAndPictures(document, pictures, device, area);
    if (after)
        layOutAfter(sheets, *after, device, area);
    return sheets;
}

void drawPage(QPainter& painter, const QTextDocument& pages, int index, const QRectF& area) {
    const QRectF view(0, index * area.height(), area.width(), area.height());
    painter.save();
    painter.translate(area.left(), area.top() - view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    // Only the blocks of this page: the layout draws what touches its clip, so one that begins
    // right at its end (or ends right at its start) would be printed too, outside the margins
    // (as hidden text in a PDF), and a reader would find it twice.
    const qreal line = QFontMetricsF(pages.defaultFont(), painter.device()).height();
    context.clip = view.adjusted(0, 1, 0, -line / 4);
    context.palette.setColor(QPalette::Text, Qt::black);
    pages.documentLayout()->draw(&painter, context);
    painter.restore();
}

void drawSheet(QPainter& painter, const Sheets& sheets, const PaperPictures* pictures, int index,
               const QRectF& area) {
    if (index < sheets.textPages)
        drawPage(painter, *sheets.pages, index, area);
    if (index == sheets.picturesPage) {
        const qreal height = pictures->heightOnPaper(painter.device(), area.width());
        pictures->drawOnPaper(
            painter, QRectF(area.left(), area.top() + sheets.picturesTop, area.width(), height));
    }
    if (sheets.after && index >= sheets.afterFirstPage)
        drawPage(painter, *sheets.after, index - sheets.afterFirstPage, area);
}

constexpr const char* printerDoesNotStart = "Der Drucker konnte nicht gestartet werden.";
constexpr const char* printJobFailed = "Der Druckauftrag konnte nicht ausgeführt werden.";

// The pages in the order they go to the printer: whole documents one after the other when the
// copies are collated, else each page as often as there are copies.
std::vector<int> pageSequence(int pageCount, const QPrinter& printer) {
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const int documentCopies = printer.collateCopies() ? copies : 1;
    const int copiesOfEachPage = printer.collateCopies() ? 1 : copies;
    std::vector<int> sequence;
    for (int documentCopy = 0; documentCopy < documentCopies; ++documentCopy) {
        for (int page = 0; page < pageCount; ++page)
            sequence.insert(sequence.end(), static_cast<std::size_t>(copiesOfEachPage), page);
    }
    return sequence;
}

constexpr qreal pdfMarginMillimetres = 25;

} // namespace

void printDocument(const QTextDocument& document, const PaperPictures* pictures,
                   const QTextDocument* after, QPrinter& printer) {
    printer.setFullPage(true); // the painter's origin is the paper's corner; see printableArea
    const QRectF area = printableArea(printer);
    const Sheets sheets = layOut(document, pictures, after, printer, area);
    const std::vector<int> sequence = pageSequence(sheets.count(), printer);

    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::Error(printerDoesNotStart);
    for (std::size_t sheet = 0; sheet < sequence.size(); ++sheet) {
        if (sheet > 0 && !printer.newPage())
            throw platform::Error(printJobFailed);
        drawSheet(painter, sheets, pictures, sequence[sheet], area);
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        throw platform::Error(printJobFailed);
}

std::string documentAsPdf(const QTextDocument& document, const PaperPictures* pictures,
                          const QTextDocument* after, const QString& title) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Brennwerk ") + QString::fromLatin1(buildconfig::versionString));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(pdfMarginMillimetres, pdfMarginMillimetres,
                                            pdfMarginMillimetres, pdfMarginMillimetres),
                                  QPageLayout::Millimeter));
    // The painter's origin is the margins' corner.
    const QRectF area(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    const Sheets sheets = layOut(document, pictures, after, pdf, area);
    QPainter painter;
    if (!painter.begin(&pdf))
        throw platform::Error(printerDoesNotStart);
    for (int sheet = 0; sheet < sheets.count(); ++sheet) {
        if (sheet > 0)
            pdf.newPage();
        drawSheet(painter, sheets, pictures, sheet, area);
    }
    painter.end();
    return bytes.data().toStdString();
}
