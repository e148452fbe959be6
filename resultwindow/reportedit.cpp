#include "reportedit.h"

#include "comparisondocument.h"
#include "comparisonview.h"

#include "controls/designfont.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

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

    // Measured once for each width: the layout of a long report calls for the places of the
    // pictures many times.
    int pictureHeight(int width) {
        if (width != measuredWidth_) {
            measuredWidth_ = width;
            measuredHeight_ = qCeil(pictures_.height(kind_, font(), this, width));
        }
        return measuredHeight_;
    }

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
    int measuredWidth_ = -1;
    int measuredHeight_ = 0;
};

QString pngDataUrl(const QImage& image) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(image).toBase64());
}

QString beforeBodyEnd(QString html, const QString& inserted) {
    const qsizetype bodyEnd = html.lastIndexOf(QStringLiteral("</body>"));
    html.insert(bodyEnd >= 0 ? bodyEnd : html.size(), inserted);
    return html;
}

QString withComparison(const QString& html, const QString& comparison) {
    return beforeBodyEnd(html, comparison);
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
    return beforeBodyEnd(std::move(html), images);
}

} // namespace

// The document's height as its layout reports it: asking the layout for its size would lay out
// the whole text at once, where it lays out a long report's end only later, bit by bit.
ReportEdit::ReportEdit(QWidget* parent) : QTextEdit(parent) {
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                documentHeight_ = size.height();
                placePictures();
                reachPictures();
            });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { reachPictures(); });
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
    forgetComparison();
    deletePictureWidgets();
    roomBelowText_ = 0;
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
    return shownPictures() && selectionReachesEnd();
}

bool ReportEdit::selectionReachesEnd() const {
    const QTextCursor selection = textCursor();
    return selection.hasSelection() && selection.selectionEnd() >= document()->characterCount() - 1;
}

QMimeData* ReportEdit::createMimeDataFromSelection() const {
    QMimeData* copied = QTextEdit::createMimeDataFromSelection();
    if (!copied || !selectionReachesEnd())
        return copied;
    QString html = copied->html();
    if (selectionTakesPictures()) {
        html = withPictures(html, pictures_);
        copied->setImageData(
            pictureImage(pictures_, std::nullopt, copiedWidthMillimetres, copiedDotsPerInch));
    }
    if (const ComparisonView* shown = comparison()) {
        copied->setText(copied->text() + QStringLiteral("\n\n") +
                        comparisonPlainText(shown->section()));
        html = withComparison(html, comparisonHtml(shown->section()));
    }
    copied->setHtml(html);
    return copied;
}

// The keys that go to the text's end show the pictures below it too, as the scroll bar does.
void ReportEdit::keyPressEvent(QKeyEvent* event) {
    QTextEdit::keyPressEvent(event);
    const bool towardsTheEnd = event->matches(QKeySequence::MoveToEndOfDocument) ||
                               event->matches(QKeySequence::SelectEndOfDocument) ||
                               event->matches(QKeySequence::MoveToNextPage) ||
                               event->matches(QKeySequence::MoveToNextLine);
    if (towardsTheEnd && (shownPictures() || comparison()) && textCursor().atEnd())
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ReportEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    if (comparisonLayer_)
        comparisonLayer_->setGeometry(viewport()->geometry());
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
    placePictures();
}

// The comparison lies on a layer of its own over the view, which clips it to the view as the
// view clips the pictures; the view's own children stay the pictures alone.
void ReportEdit::showComparison(ComparisonSection section) {
    if (!comparisonLayer_) {
        comparisonLayer_ = new QWidget(this);
        comparisonLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
        comparisonLayer_->setGeometry(viewport()->geometry());
        comparisonLayer_->show();
    }
    if (!comparison_ || !comparison_->take(section)) {
        delete comparison_;
        comparison_ = new ComparisonView(std::move(section), comparisonLayer_);
    }
    comparisonShown_ = true;
    comparison_->show();
    placePictures();
}

void ReportEdit::hideComparison() {
    forgetComparison();
    placePictures();
}

void ReportEdit::forgetComparison() {
    if (comparison_)
        comparison_->hide();
    comparisonShown_ = false;
}

void ReportEdit::deletePictureWidgets() {
    for (QWidget* picture : pictureWidgets_)
        delete picture;
    pictureWidgets_.clear();
}

// The scroll bar reaches below the text by the room of the pictures and the comparison. The
// document keeps no room of its own: a change of its frame would lay out a long report anew.
void ReportEdit::reachPictures() {
    if (roomBelowText_ <= 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int maximum = qMax(0, qCeil(documentHeight_ + roomBelowText_) - viewport()->height());
    if (bar->maximum() < maximum)
        bar->setRange(bar->minimum(), maximum);
}

// A smaller room takes the scroll bar's range back with it.
void ReportEdit::setRoomBelowText(qreal room) {
    if (room == roomBelowText_)
        return;
    const bool shrinks = room < roomBelowText_;
    roomBelowText_ = room;
    if (shrinks)
        verticalScrollBar()->setRange(
            0, qMax(0, qCeil(documentHeight_ + roomBelowText_) - viewport()->height()));
    else
        reachPictures();
}

// The heights of the pictures and the comparison follow the view's width, and the room below
// the text follows them; then each is placed below the one before.
void ReportEdit::placePictures() {
    if (pictureWidgets_.empty() && !comparisonShown_) {
        setRoomBelowText(0);
        return;
    }
    const qreal margin = document()->documentMargin();
    const int width = viewport()->width() - 2 * qRound(margin);
    std::vector<int> heights;
    qreal room = 0;
    for (QWidget* widget : pictureWidgets_) {
        heights.push_back(static_cast<PictureWidget*>(widget)->pictureHeight(width));
        room += widget->fontMetrics().height() * gapInLines + heights.back();
    }
    const qreal comparisonGap = fontMetrics().height() * gapInLines;
    const int comparisonHeight = comparisonShown_ ? comparison_->arrange(width) : 0;
    if (comparisonShown_)
        room += comparisonGap + comparisonHeight;
    setRoomBelowText(room);
    qreal top = documentHeight_ - margin - verticalScrollBar()->value();
    for (std::size_t index = 0; index < pictureWidgets_.size(); ++index) {
        QWidget* picture = pictureWidgets_[index];
        top += picture->fontMetrics().height() * gapInLines;
        picture->setGeometry(qRound(margin), qRound(top), width, heights[index]);
        top += heights[index];
    }
    if (comparisonShown_)
        comparison_->setGeometry(qRound(margin), qRound(top + comparisonGap), width,
                                 comparisonHeight);
}
