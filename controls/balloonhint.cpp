#include "balloonhint.h"

#include <QLabel>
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
    balloon->findChild<QTimer*>(QStringLiteral("hiding"))->start(hideAfterMs);
}

} // namespace ui
