#include "balloonhint.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace ui {

namespace {

const QString balloonName = QStringLiteral("balloonhint");

QString hintHtml(const HintParts& parts) {
    QString html = QStringLiteral("<b>%1</b>").arg(parts.title.toHtmlEscaped());
    if (!parts.text.isEmpty())
        html += QStringLiteral("<br>%1").arg(
            parts.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    return html;
}

// The balloon is a window of its own and stays where it was shown: it goes when the user types
// into the field it points at, or when its window moves, changes its size or state or is hidden.
class BalloonCloser : public QObject {
public:
    explicit BalloonCloser(QWidget* balloon) : QObject(balloon), balloon_(balloon) {
        setObjectName(QStringLiteral("closer"));
    }

    void pointAt(QWidget* field) {
        if (field_ && field_ != field)
            field_->removeEventFilter(this);
        field_ = field;
        field->installEventFilter(this);
        field->window()->installEventFilter(this); // the same filter only once
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (balloon_->isVisible() && closesBalloon(watched, event->type()))
            balloon_->hide();
        return false;
    }

private:
    bool closesBalloon(QObject* watched, QEvent::Type type) const {
        if (watched == field_)
            return type == QEvent::KeyPress;
        return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide ||
               type == QEvent::WindowStateChange;
    }

    QWidget* balloon_;
    QPointer<QWidget> field_;
};

// The window's balloon, made with the first hint: a tooltip window that stays as long as the
// program says (Qt's own tooltip goes with the next click or change of the active window).
QLabel* balloonOf(QWidget* window) {
    if (auto* balloon = window->findChild<QLabel*>(balloonName, Qt::FindDirectChildrenOnly))
        return balloon;
    auto* balloon = new QLabel(window, Qt::ToolTip);
    balloon->setObjectName(balloonName);
    balloon->setTextFormat(Qt::RichText);
    balloon->setPalette(QToolTip::palette());
    balloon->setFont(QToolTip::font());
    balloon->setFrameStyle(QFrame::Box | QFrame::Plain);
    balloon->setMargin(4);
    auto* hiding = new QTimer(balloon);
    hiding->setObjectName(QStringLiteral("hiding"));
    hiding->setSingleShot(true);
    QObject::connect(hiding, &QTimer::timeout, balloon, &QWidget::hide);
    new BalloonCloser(balloon);
    return balloon;
}

} // namespace

HintParts splitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, QString()};
    return {hint.left(bar), hint.mid(bar + 1)};
}

void applyBalloonHint(QWidget* widget, const QString& hint, int hideAfterMs) {
    const HintParts parts = splitHint(hint);
    widget->setToolTip(hintHtml(parts));
    widget->setToolTipDuration(hideAfterMs);
    widget->setAccessibleDescription(parts.text.isEmpty() ? parts.title : parts.text);
}

void showBalloonHint(QWidget* widget, const QString& hint, int hideAfterMs) {
    QLabel* balloon = balloonOf(widget->window());
    if (hint.isEmpty()) {
        balloon->hide();
        return;
    }
    const HintParts parts = splitHint(hint);
    balloon->setText(hintHtml(parts));
    balloon->setAccessibleDescription(parts.text.isEmpty() ? parts.title
                                                           : parts.title + '\n' + parts.text);
    balloon->adjustSize();
    balloon->move(widget->mapToGlobal(QPoint(0, widget->height())));
    balloon->show();
    // A class without a meta-object of its own: found by its name.
    static_cast<BalloonCloser*>(balloon->findChild<QObject*>(QStringLiteral("closer")))
        ->pointAt(widget);
    balloon->findChild<QTimer*>(QStringLiteral("hiding"))->start(hideAfterMs);
}

} // namespace ui
