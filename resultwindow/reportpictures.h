// The report's two pictures, "Energiebilanz" (the day's energy as one bar of its parts) and "BMI"
// (the person's BMI on the scale of the classes), drawn from the report's own figures for any
// device: the window, the printer, the PDF and the images in the RTF file. Every size follows
// the font's line height on the device, so a picture looks the same at every resolution; every
// part is named in text too, and the colours stay apart in greyscale and for red-green colour
// blindness.
#pragma once

#include "paperpictures.h"

#include "model/reportfigures.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;
class QRectF;

enum class PictureKind { Energiebilanz, Bmi };

class ReportPictures final : public PaperPictures {
public:
    ReportPictures() = default;
    explicit ReportPictures(ReportFigures figures);

    // The pictures of these figures: the energy bar when its parts can be drawn as one (no part
    // below 0, a positive total), the BMI scale when a sex was chosen.
    const std::vector<PictureKind>& kinds() const { return kinds_; }
    bool empty() const { return kinds_.empty(); }
    const ReportFigures& figures() const { return figures_; }

    // Heights in the device's pixels for the font on it, at a width in the same pixels (a
    // narrower picture breaks its legends' lines and staggers the scale's bounds).
    qreal height(PictureKind kind, const QFont& font, const QPaintDevice* device,
                 qreal width) const;
    void draw(QPainter& painter, PictureKind kind, const QRectF& area, const QFont& font) const;

    // All pictures one below the other, as the window shows them.
    qreal totalHeight(const QFont& font, const QPaintDevice* device, qreal width) const;
    void drawAll(QPainter& painter, const QRectF& area, const QFont& font) const;

    // On paper in the paper's font, all one below the other.
    qreal heightOnPaper(const QPaintDevice* device, qreal width) const override;
    void drawOnPaper(QPainter& painter, const QRectF& area) const override;

    static QString name(PictureKind kind);
    // The picture's figures in words, for a screen reader.
    QString description(PictureKind kind) const;

private:
    ReportFigures figures_;
    std::vector<PictureKind> kinds_;
};

// The pictures' font on paper: the window's design font in points.
QFont paperPictureFont();

// A picture, or all of them (kind none), as an image of the given width on paper at the given
// resolution, for the RTF file and the clipboard.
QImage pictureImage(const ReportPictures& pictures, std::optional<PictureKind> kind,
                    qreal widthMillimetres, int dotsPerInch);
QByteArray pngOf(const QImage& image);
