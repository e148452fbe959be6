// Hints of the form "title|text", shown as a tooltip with a bold title and the text below it, and
// hidden after the given time. The title and text also describe the control for screen readers.
#pragma once

#include <QString>

class QWidget;

namespace ui {

struct HintParts {
    QString title;
    QString text;
};

// The part before the first "|" is the title, the rest the text; without "|" only a title.
HintParts splitHint(const QString& hint);

void applyBalloonHint(QWidget* widget, const QString& hint, int hideAfterMs);

} // namespace ui
