#include "reportedit.h"

#include "controls/designfont.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextFrame>

#include <cmath>

namespace {

// The copied pictures: as sharp as on paper at a resolution a word processor shows well.
constexpr int copiedDotsPerInch = 192;
constexpr qreal copiedWidthMillimetres = 160;
constexpr qreal gapInLines = 1.0;

class PictureWidget final : public QWidget {
public:
    PictureWidget(const ReportPictures& pictures, PictureKind kind, const ReportEdit& edit,
                  QWidget* parent)
        : QWidget(parent), pictures_(pictures), kind_(kind), edit_(edit) {
        setObjectName(kind == PictureKind::Energiebilanz ? QStringLiteral("Energiebilanz")
                                                         : QStringLiteral("Bmi"));
        setFont(ui::windowFont());
        setAttribute(Qt::WA_TransparentForMouseEvents); // selecting goes on in the text
        setAccessibleName(ReportPictures::name(kind));
        setAccessibleDescription(pictures.description(kind));
    }

    qreal pictureHeight(int width) const { return pictures_.height(kind_, font(), this, width); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        pictures_.draw(painter, kind_, QRectF(rect()), font());
        if (edit_.selectionTakesPictures()) {
            QColor highlight = palette().highlight().color();
            highlight.setAlpha(80);
            painter.fillRect(rect(), highlight);
        }
    }

private:
    const ReportPictures& pictures_;
    PictureKind kind_;
    const ReportEdit& edit_;
};

QString pngDataUrl(const QImage& image) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(image).toBase64());
}

// The pictures after the selected text's HTML, each as an image of its size on paper.
QString withPictures(QString html, const ReportPictures& pictures) {
    QString images;
    for (const PictureKind kind : pictures.kinds()) {
        const QImage image =
            pictureImage(pictures, kind, copiedWidthMillimetres, copiedDotsPerInch);
        // The size in the reader's pixels (96 to the inch), so that it shows as on paper.
        const auto screenPixels = [](int pixels) { return pixels * 96 / copiedDotsPerInch; };
        images += QStringLiteral("<p><img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\" /></p>")
                      .arg(pngDataUrl(image), ReportPictures::name(kind))
                      .arg(screenPixels(image.width()))
                      .arg(screenPixels(image.height()));
    }
    const qsizetype bodyEnd = html.lastIndexOf(QStringLiteral("</body>"));
    html.insert(bodyEnd >= 0 ? bodyEnd : html.size(), images);
    return html;
}

} // namespace

// The document's height as its layout reports it: asking the layout for its size would lay out
// the whole text at once, where it lays out a long report's end only later, bit by bit.
ReportEdit::ReportEdit(QWidget* parent) : QTextEdit(parent) {
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                documentHeight_ = size.height();
                placePictures();
            });
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        for (QWidget* picture : pictureWidgets_)
            picture->update();
    });
}

void ReportEdit::setPictures(ReportPictures pictures) {
    removePictureWidgets();
    pictures_ = std::move(pictures);
    if (shown_)
        showPictureWidgets();
}

void ReportEdit::clearPictures() {
    deletePictureWidgets();
    pictures_ = ReportPictures();
}

void ReportEdit::setPicturesShown(bool shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    removePictureWidgets();
    if (shown_)
        showPictureWidgets();
}

const ReportPictures* ReportEdit::shownPictures() const {
    return pictureWidgets_.empty() ? nullptr : &pictures_;
}

bool ReportEdit::selectionTakesPictures() const {
    const QTextCursor selection = textCursor();
    return shownPictures() && selection.hasSelection() &&
           selection.selectionEnd() >= document()->characterCount() - 1;
}

QMimeData* ReportEdit::createMimeDataFromSelection() const {
    QMimeData* copied = QTextEdit::createMimeDataFromSelection();
    if (!copied || !selectionTakesPictures())
        return copied;
    copied->setHtml(withPictures(copied->html(), pictures_));
    copied->setImageData(
        pictureImage(pictures_, std::nullopt, copiedWidthMillimetres, copiedDotsPerInch));
    return copied;
}

// The keys that go to the text's end show the pictures below it too, as the scroll bar does.
void ReportEdit::keyPressEvent(QKeyEvent* event) {
    QTextEdit::keyPressEvent(event);
    const bool towardsTheEnd = event->matches(QKeySequence::MoveToEndOfDocument) ||
                               event->matches(QKeySequence::SelectEndOfDocument) ||
                               event->matches(QKeySequence::MoveToNextPage) ||
                               event->matches(QKeySequence::MoveToNextLine);
    if (towardsTheEnd && shownPictures() && textCursor().atEnd())
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ReportEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    placePictures();
}

void ReportEdit::scrollContentsBy(int dx, int dy) {
    QTextEdit::scrollContentsBy(dx, dy);
    placePictures();
}

void ReportEdit::showPictureWidgets() {
    if (pictures_.empty())
        return;
    for (const PictureKind kind : pictures_.kinds()) {
        auto* picture = new PictureWidget(pictures_, kind, *this, viewport());
        pictureWidgets_.push_back(picture);
        picture->show();
    }
    placePictures();
}

void ReportEdit::removePictureWidgets() {
    deletePictureWidgets();
    keepRoomBelowText(0);
}

void ReportEdit::deletePictureWidgets() {
    for (QWidget* picture : pictureWidgets_)
        delete picture;
    pictureWidgets_.clear();
    roomBelowText_ = 0;
}

// The room is the root frame's bottom margin, set outside the undo history: it is no edit.
// Whether it changed, and the layout will tell its new size.
bool ReportEdit::keepRoomBelowText(qreal height) {
    const qreal margin = document()->documentMargin() + height;
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    roomBelowText_ = height;
    if (format.bottomMargin() == margin)
        return false;
    format.setBottomMargin(margin);
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    document()->rootFrame()->setFrameFormat(format);
    document()->setUndoRedoEnabled(undo);
    return true;
}

// The pictures' heights follow the view's width; the room below the text follows them, and the
// layout's new size places them again.
void ReportEdit::placePictures() {
    if (pictureWidgets_.empty())
        return;
    const qreal margin = document()->documentMargin();
    const int width = viewport()->width() - 2 * qRound(margin);
    std::vector<int> heights;
    qreal room = 0;
    for (QWidget* widget : pictureWidgets_) {
        heights.push_back(qCeil(static_cast<PictureWidget*>(widget)->pictureHeight(width)));
        room += widget->fontMetrics().height() * gapInLines + heights.back();
    }
    if (room != roomBelowText_ && keepRoomBelowText(room))
        return;
    qreal top = documentHeight_ - margin - roomBelowText_ - verticalScrollBar()->value();
    for (std::size_t index = 0; index < pictureWidgets_.size(); ++index) {
        QWidget* picture = pictureWidgets_[index];
        top += picture->fontMetrics().height() * gapInLines;
        picture->setGeometry(qRound(margin), qRound(top), width, heights[index]);
        top += heights[index];
    }
}
