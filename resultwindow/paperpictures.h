// Pictures that follow the report's text on paper (the printout, the PDF). The printing, which
// may live in a library of its own, draws them only through this interface.
#pragma once

#include <QtGlobal>

class QPaintDevice;
class QPainter;
class QRectF;

class PaperPictures {
public:
    virtual ~PaperPictures() = default;
    // In the device's pixels, at the width given in them; 0 when there is nothing to draw.
    virtual qreal heightOnPaper(const QPaintDevice* device, qreal width) const = 0;
    virtual void drawOnPaper(QPainter& painter, const QRectF& area) const = 0;
};
