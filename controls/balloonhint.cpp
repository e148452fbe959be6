#include "balloonhint.h"

#include <QWidget>

namespace ui {

HintParts splitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, QString()};
    return {hint.left(bar), hint.mid(bar + 1)};
}

void applyBalloonHint(QWidget* widget, const QString& hint, int hideAfterMs) {
    const HintParts parts = splitHint(hint);
    QString html = QStringLiteral("<b>%1</b>").arg(parts.title.toHtmlEscaped());
    if (!parts.text.isEmpty())
        html += QStringLiteral("<br>%1").arg(parts.text.toHtmlEscaped());
    widget->setToolTip(html);
    widget->setToolTipDuration(hideAfterMs);
    widget->setAccessibleDescription(parts.text.isEmpty() ? parts.title : parts.text);
}

} // namespace ui
