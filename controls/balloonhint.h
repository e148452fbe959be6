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

// Shows the hint at once in a balloon beneath the widget, without the mouse on it, until
// hideAfterMs have passed; each line of the text stands on a line of its own. A window has one
// such balloon: a new hint replaces the one shown, an empty hint takes it away. The balloon is a
// child of the widget's window named "balloonhint".
void showBalloonHint(QWidget* widget, const QString& hint, int hideAfterMs);

} // namespace ui
