// The windows are designed in Tahoma; where the system lacks it, Wine's free Tahoma serves.
// Font heights are design pixels at 120 pixels per inch, scaled to logical pixels exactly as the
// windows' positions and sizes are, and captions keep the widths of the font's design (no
// widening of each letter to whole pixels at small sizes), so a caption keeps the room its window
// was designed with and never reaches under the field beside it.
#pragma once

#include <QFont>
#include <QString>

namespace ui {

// Makes Tahoma available to the application if the system has none; call once the application
// object exists.
void loadDesignFont();

// The font of the given family whose characters are designPixels high at the design resolution.
QFont designFont(int designPixels, const QString& family = QStringLiteral("Tahoma"));

// The font every window and its controls are shown in: Tahoma, 13 design pixels.
QFont windowFont();

} // namespace ui
