// The windows are laid out in design units at 120 pixels per inch; Qt's logical pixels are at
// 96, and Qt's high-DPI scaling does the rest.
#pragma once

#include <QRect>
#include <QtMath>

inline int designUnits(int units) {
    return qRound(units * 96.0 / 120.0);
}

inline QRect designRect(int left, int top, int width, int height) {
    return {designUnits(left), designUnits(top), designUnits(width), designUnits(height)};
}
