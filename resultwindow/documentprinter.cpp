#include "documentprinter.h"

#include "platform/errors.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace {

// In device pixels, relative to the paper's top left corner.
QRectF printableArea(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    return layout.paintRectPixels(printer.resolution());
}

// A copy laid out for the printer's resolution and the area's size, so the editor's own
// layout for the screen stays untouched.
std::unique_ptr<QTextDocument> paginated(const QTextDocument& document, QPrinter& printer,
                                         QSizeF pageSize) {
    std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    pages->setPageSize(pageSize);
    return pages;
}

void drawPage(QPainter& painter, const QTextDocument& pages, int index, const QRectF& area) {
    const QRectF view(0, index * area.height(), area.width(), area.height());
    painter.save();
    painter.translate(area.left(), area.top() - view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    pages.documentLayout()->draw(&painter, context);
    painter.restore();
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

} // namespace

void printDocument(const QTextDocument& document, QPrinter& printer) {
    printer.setFullPage(true); // the painter's origin is the paper's corner; see printableArea
    const QRectF area = printableArea(printer);
    const std::unique_ptr<QTextDocument> pages = paginated(document, printer, area.size());
    const std::vector<int> sequence = pageSequence(pages->pageCount(), printer);

    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::Error(printerDoesNotStart);
    for (std::size_t sheet = 0; sheet < sequence.size(); ++sheet) {
        if (sheet > 0 && !printer.newPage())
            throw platform::Error(printJobFailed);
        drawPage(painter, *pages, sequence[sheet], area);
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        throw platform::Error(printJobFailed);
}
