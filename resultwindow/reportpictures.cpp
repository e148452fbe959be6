#include "reportpictures.h"

#include "controls/designfont.h"
#include "platform/numformat.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Blue, orange and grey differ for every kind of colour vision, and their lightness differs in
// greyscale; the activity parts' hatching and the classes' numbers tell neighbours apart.
const QColor basalBlue(0x21, 0x66, 0xac);
const QColor activityOrange(0xe0, 0x82, 0x14);
const QColor thermogenesisGrey(0xe8, 0xe8, 0xe8);
const QColor hatchBrown(0x4a, 0x24, 0x04);
const QColor frameColour(0x30, 0x30, 0x30);

enum class Hatch { None, Rising, Falling, Crossed, Horizontal, Vertical };

struct Look {
    QColor fill;
    Hatch hatch = Hatch::None;
    QColor text = Qt::black;
};

QString number(double value, int decimals) {
    return QString::fromStdString(platform::formatFixed(value, decimals));
}

// The report gives the Grundumsatz in whole kJ, every other energy with one decimal.
QString energyText(const EnergyPart& part) {
    const int decimals = part.kind == EnergyPartKind::Grundumsatz ? 0 : 1;
    return QStringLiteral("%1 kJ (%2 kcal)")
        .arg(number(part.kJ, decimals), number(part.kcal, decimals));
}

QString partText(const EnergyPart& part) {
    return QStringLiteral("%1: %2, %3 %")
        .arg(QString::fromStdString(part.name), energyText(part), number(part.percent, 1));
}

QString totalText(const EnergyFigures& energy) {
    return QStringLiteral("Gesamtumsatz: %1 kJ (%2 kcal)")
        .arg(number(energy.gesamtumsatz, 1), number(energy.gesamtumsatzKcal, 1));
}

Look partLook(const EnergyFigures& energy, std::size_t index) {
    static constexpr Hatch activityHatches[] = {Hatch::None,    Hatch::Rising,     Hatch::Falling,
                                                Hatch::Crossed, Hatch::Horizontal, Hatch::Vertical};
    switch (energy.parts[index].kind) {
    case EnergyPartKind::Grundumsatz:
        return {basalBlue, Hatch::None, Qt::white};
    case EnergyPartKind::Thermogenese:
        return {thermogenesisGrey};
    case EnergyPartKind::Leistungsumsatz:
        break;
    }
    const auto activity = static_cast<std::size_t>(std::count_if(
        energy.parts.begin(), energy.parts.begin() + static_cast<std::ptrdiff_t>(index),
        [](const EnergyPart& part) { return part.kind == EnergyPartKind::Leistungsumsatz; }));
    return {activityOrange, activityHatches[activity % std::size(activityHatches)]};
}

qreal lineHeight(const QFont& font, const QPaintDevice* device) {
    return QFontMetricsF(font, const_cast<QPaintDevice*>(device)).height();
}

// Titles stand out by their size, the person's class by its underline: a bold face beside the
// regular one of the same family mixed their letters in Wine's font rendering.
QFont titleOf(QFont font) {
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * 1.25));
    else
        font.setPointSizeF(font.pointSizeF() * 1.25);
    return font;
}

QFont underlinedOf(QFont font) {
    font.setUnderline(true);
    return font;
}

void hatchLines(QPainter& painter, const QRectF& area, Hatch hatch, qreal spacing) {
    const qreal h = area.height();
    if (hatch == Hatch::Rising || hatch == Hatch::Crossed)
        for (qreal t = -h; t < area.width(); t += spacing)
            painter.drawLine(QPointF(area.left() + t, area.bottom()),
                             QPointF(area.left() + t + h, area.top()));
    if (hatch == Hatch::Falling || hatch == Hatch::Crossed)
        for (qreal t = -h; t < area.width(); t += spacing)
            painter.drawLine(QPointF(area.left() + t, area.top()),
                             QPointF(area.left() + t + h, area.bottom()));
    if (hatch == Hatch::Horizontal)
        for (qreal y = area.top() + spacing / 2; y < area.bottom(); y += spacing)
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    if (hatch == Hatch::Vertical)
        for (qreal x = area.left() + spacing / 2; x < area.right(); x += spacing)
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
}

// Hatching of lines, not a pattern brush: it stays a drawing in a PDF and sharp at any
// resolution.
void fill(QPainter& painter, const QRectF& area, const Look& look, qreal unit) {
    painter.fillRect(area, look.fill);
    if (look.hatch == Hatch::None)
        return;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(QPen(hatchBrown, unit / 12));
    hatchLines(painter, area, look.hatch, unit * 0.4);
    painter.restore();
}

void drawTitle(QPainter& painter, const QRectF& row, const QString& title, const QString& figure,
               const QFont& font) {
    painter.setPen(Qt::black);
    painter.setFont(titleOf(font));
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(font);
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, figure);
}

void drawFrame(QPainter& painter, const QRectF& area, qreal width) {
    painter.setPen(QPen(frameColour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

// ---- Energiebilanz

constexpr qreal energyTitle = 1.4;
constexpr qreal energyBar = 1.8;
constexpr qreal legendGap = 0.5;
constexpr qreal legendRow = 1.25;
constexpr qreal bottomGap = 0.3;

bool drawable(const EnergyFigures& energy) {
    double sum = 0;
    for (const EnergyPart& part : energy.parts) {
        if (!(part.kJ >= 0) || !std::isfinite(part.kJ))
            return false;
        sum += part.kJ;
    }
    return sum > 0 && std::isfinite(sum);
}

qreal energyHeight(const EnergyFigures& energy, qreal unit) {
    return unit * (energyTitle + energyBar + legendGap +
                   legendRow * static_cast<qreal>(energy.parts.size()) + bottomGap);
}

void drawShareInside(QPainter& painter, const QRectF& segment, const EnergyPart& part,
                     const Look& look) {
    const QString share = number(part.percent, 0) + QStringLiteral(" %");
    if (painter.fontMetrics().horizontalAdvance(share) * 1.2 > segment.width())
        return;
    if (look.hatch != Hatch::None) { // a plain box behind the figure keeps it legible
        const QRectF box =
            painter.fontMetrics().boundingRect(share).toRectF().adjusted(-2, 0, 2, 0);
        painter.fillRect(
            QRectF(QPointF(0, 0), box.size())
                .translated(segment.center() - QPointF(box.width() / 2, box.height() / 2)),
            look.fill);
    }
    painter.setPen(look.text);
    painter.drawText(segment, Qt::AlignCenter, share);
}

void drawEnergy(QPainter& painter, const EnergyFigures& energy, const QRectF& area,
                const QFont& font) {
    const qreal unit = lineHeight(font, painter.device());
    drawTitle(painter, QRectF(area.left(), area.top(), area.width(), unit * energyTitle),
              ReportPictures::name(PictureKind::Energiebilanz), totalText(energy), font);

    const QRectF bar(area.left(), area.top() + unit * energyTitle, area.width(), unit * energyBar);
    double sum = 0;
    for (const EnergyPart& part : energy.parts)
        sum += part.kJ;
    painter.setFont(font);
    qreal x = bar.left();
    for (std::size_t index = 0; index < energy.parts.size(); ++index) {
        const EnergyPart& part = energy.parts[index];
        const qreal width = bar.width() * part.kJ / sum;
        const QRectF segment(x, bar.top(), width, bar.height());
        const Look look = partLook(energy, index);
        fill(painter, segment, look, unit);
        drawShareInside(painter, segment, part, look);
        if (index > 0) {
            painter.setPen(QPen(Qt::white, unit / 8));
            painter.drawLine(segment.topLeft(), segment.bottomLeft());
        }
        x += width;
    }
    drawFrame(painter, bar, unit / 14);

    qreal y = bar.bottom() + unit * legendGap;
    for (std::size_t index = 0; index < energy.parts.size(); ++index) {
        const QRectF swatch(area.left(), y + unit * 0.15, unit * 1.6, unit * 0.95);
        fill(painter, swatch, partLook(energy, index), unit);
        drawFrame(painter, swatch, unit / 14);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(swatch.right() + unit * 0.5, y, area.width(), unit * legendRow),
                         Qt::AlignLeft | Qt::AlignVCenter, partText(energy.parts[index]));
        y += unit * legendRow;
    }
}

QString energyDescription(const EnergyFigures& energy) {
    QStringList parts;
    for (const EnergyPart& part : energy.parts)
        parts << partText(part);
    return totalText(energy) + QStringLiteral(". ") + parts.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

// ---- BMI

constexpr qreal bmiTitle = 1.4;
constexpr qreal markerRow = 1.9;
constexpr qreal scaleBand = 1.6;
constexpr qreal tickRow = 1.2;
constexpr qreal normalRow = 1.6;
constexpr qreal classRow = 1.2;
constexpr std::size_t classRows = 4;
constexpr qreal scaleBelowFirstBound = 2.5;
constexpr qreal scaleAboveLastBound = 5;

// Lightness falls from the normal class outwards: oranges below it, greys above it.
const QColor classColours[8] = {QColor(0xb3, 0x58, 0x06), QColor(0xe0, 0x82, 0x14),
                                QColor(0xfd, 0xc8, 0x8a), basalBlue,
                                QColor(0xe0, 0xe0, 0xe0), QColor(0xb8, 0xb8, 0xb8),
                                QColor(0x8c, 0x8c, 0x8c), QColor(0x5a, 0x5a, 0x5a)};

struct Scale {
    double low;
    double high;
    QRectF band;
    qreal at(double bmi) const {
        return band.left() + band.width() * (std::clamp(bmi, low, high) - low) / (high - low);
    }
};

Scale scaleOf(const BmiFigures& bmi, const QRectF& band) {
    return {bmi.classes.front().Obergrenze - scaleBelowFirstBound,
            bmi.classes.back().Untergrenze + scaleAboveLastBound, band};
}

QString className(const BmiFigures& bmi, std::size_t index) {
    return QString::fromUtf8(bmi.classes[index].Bezeichnung);
}

QString bmiText(const BmiFigures& bmi) {
    return QStringLiteral("Ihr BMI: %1 (%2)").arg(number(bmi.bmi, 1), className(bmi, bmi.klasse));
}

QString boundsText(const BmiFigures& bmi, std::size_t index) {
    const Bmirecord& record = bmi.classes[index];
    if (index == 0)
        return QStringLiteral("bis %1").arg(number(record.Obergrenze, 1));
    if (index + 1 == bmi.classes.size())
        return QStringLiteral("über %1").arg(number(record.Untergrenze, 1));
    return QStringLiteral("%1 bis %2")
        .arg(number(record.Untergrenze, 1), number(record.Obergrenze, 1));
}

QString classText(const BmiFigures& bmi, std::size_t index) {
    return QStringLiteral("%1 %2: %3")
        .arg(index + 1)
        .arg(className(bmi, index), boundsText(bmi, index));
}

qreal bmiHeight(qreal unit) {
    return unit * (bmiTitle + markerRow + scaleBand + tickRow + normalRow +
                   classRow * static_cast<qreal>(classRows) + bottomGap);
}

void drawBands(QPainter& painter, const BmiFigures& bmi, const Scale& scale, qreal unit) {
    for (std::size_t index = 0; index < bmi.classes.size(); ++index) {
        const qreal left = scale.at(bmi.classes[index].Untergrenze);
        const qreal right = scale.at(bmi.classes[index].Obergrenze);
        const QRectF band(left, scale.band.top(), right - left, scale.band.height());
        const QColor colour = classColours[index];
        painter.fillRect(band, colour);
        painter.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
        painter.drawText(band, Qt::AlignCenter, QString::number(index + 1));
        if (index > 0) {
            painter.setPen(QPen(Qt::white, unit / 8));
            painter.drawLine(band.topLeft(), band.bottomLeft());
        }
    }
    drawFrame(painter, scale.band, unit / 14);
}

// The bounds below the scale, from left to right as far as they leave room for each other.
void drawTicks(QPainter& painter, const BmiFigures& bmi, const Scale& scale, qreal unit) {
    const qreal top = scale.band.bottom();
    qreal freeFrom = scale.band.left() - unit * 10;
    for (std::size_t index = 1; index < bmi.classes.size(); ++index) {
        const double bound = bmi.classes[index].Untergrenze;
        const qreal x = scale.at(bound);
        painter.setPen(QPen(frameColour, unit / 14));
        painter.drawLine(QPointF(x, top), QPointF(x, top + unit * 0.3));
        const QString label = number(bound, 1);
        const qreal width = painter.fontMetrics().horizontalAdvance(label);
        if (x - width / 2 < freeFrom)
            continue;
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x - width, top + unit * 0.2, width * 2, unit),
                         Qt::AlignHCenter | Qt::AlignTop, label);
        freeFrom = x + width / 2 + unit * 0.3;
    }
}

void drawNormalRange(QPainter& painter, const BmiFigures& bmi, const Scale& scale, qreal unit) {
    const Bmirecord& normal = bmi.classes[normalBmiClass];
    const qreal left = scale.at(normal.Untergrenze);
    const qreal right = scale.at(normal.Obergrenze);
    const qreal y = scale.band.bottom() + unit * (tickRow + 0.4);
    painter.setPen(QPen(basalBlue, unit / 7));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.drawLine(QPointF(left, y - unit * 0.25), QPointF(left, y));
    painter.drawLine(QPointF(right, y - unit * 0.25), QPointF(right, y));
    painter.setPen(Qt::black);
    const QString label = QStringLiteral("Normalbereich");
    const qreal width = painter.fontMetrics().horizontalAdvance(label);
    const qreal centre = std::clamp((left + right) / 2, scale.band.left() + width / 2,
                                    scale.band.right() - width / 2);
    painter.drawText(QRectF(centre - width, y, width * 2, unit), Qt::AlignHCenter | Qt::AlignTop,
                     label);
}

// A triangle pointing down at the BMI, or sideways beyond the scale's end when it lies outside.
void drawMarker(QPainter& painter, const BmiFigures& bmi, const Scale& scale, qreal unit) {
    const qreal x = scale.at(bmi.bmi);
    const qreal tip = scale.band.top();
    const qreal size = unit * 0.6;
    QPolygonF arrow;
    QString label = number(bmi.bmi, 1);
    Qt::Alignment alignment = Qt::AlignHCenter;
    if (bmi.bmi > scale.high) {
        arrow << QPointF(x + size, tip - size) << QPointF(x, tip - size * 1.8) << QPointF(x, tip);
        label += QStringLiteral(" →");
        alignment = Qt::AlignRight;
    } else if (bmi.bmi < scale.low) {
        arrow << QPointF(x - size, tip - size) << QPointF(x, tip - size * 1.8) << QPointF(x, tip);
        label = QStringLiteral("← ") + label;
        alignment = Qt::AlignLeft;
    } else {
        arrow << QPointF(x - size * 0.7, tip - size * 1.2)
              << QPointF(x + size * 0.7, tip - size * 1.2) << QPointF(x, tip);
        painter.setPen(QPen(Qt::white, unit / 4));
        painter.drawLine(QPointF(x, tip), QPointF(x, scale.band.bottom()));
        painter.setPen(QPen(Qt::black, unit / 9));
        painter.drawLine(QPointF(x, tip), QPointF(x, scale.band.bottom()));
    }
    painter.setPen(QPen(Qt::black, unit / 14));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.setBrush(Qt::NoBrush);
    const qreal width = painter.fontMetrics().horizontalAdvance(label) + unit;
    const qreal left = alignment == Qt::AlignRight  ? x - width
                       : alignment == Qt::AlignLeft ? x
                                                    : std::clamp(x - width / 2, scale.band.left(),
                                                                 scale.band.right() - width);
    painter.drawText(QRectF(left, tip - size * 1.8 - unit, width, unit),
                     alignment | Qt::AlignBottom, label);
}

void drawClassList(QPainter& painter, const BmiFigures& bmi, const QRectF& area, const QFont& font,
                   qreal unit) {
    const qreal column = area.width() / 2;
    for (std::size_t index = 0; index < bmi.classes.size(); ++index) {
        const qreal left = area.left() + column * static_cast<qreal>(index / classRows);
        const qreal top = area.top() + unit * classRow * static_cast<qreal>(index % classRows);
        const QRectF swatch(left, top + unit * 0.15, unit * 1.2, unit * 0.9);
        painter.fillRect(swatch, classColours[index]);
        drawFrame(painter, swatch, unit / 14);
        painter.setFont(index == bmi.klasse ? underlinedOf(font) : font);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(swatch.right() + unit * 0.4, top, column - unit * 2, unit * classRow),
            Qt::AlignLeft | Qt::AlignVCenter, classText(bmi, index));
    }
    painter.setFont(font);
}

void drawBmi(QPainter& painter, const BmiFigures& bmi, const QRectF& area, const QFont& font) {
    const qreal unit = lineHeight(font, painter.device());
    drawTitle(painter, QRectF(area.left(), area.top(), area.width(), unit * bmiTitle),
              ReportPictures::name(PictureKind::Bmi), bmiText(bmi), font);
    // Room at both ends for a marker beyond the scale.
    const QRectF band(area.left() + unit, area.top() + unit * (bmiTitle + markerRow),
                      area.width() - unit * 2, unit * scaleBand);
    const Scale scale = scaleOf(bmi, band);
    painter.setFont(font);
    drawBands(painter, bmi, scale, unit);
    drawTicks(painter, bmi, scale, unit);
    drawNormalRange(painter, bmi, scale, unit);
    drawMarker(painter, bmi, scale, unit);
    painter.setFont(font);
    const qreal listTop = band.bottom() + unit * (tickRow + normalRow);
    drawClassList(painter, bmi, QRectF(area.left(), listTop, area.width(), area.bottom() - listTop),
                  font, unit);
}

QString bmiDescription(const BmiFigures& bmi) {
    QStringList classes;
    for (std::size_t index = 0; index < bmi.classes.size(); ++index)
        classes << classText(bmi, index);
    return bmiText(bmi) + QStringLiteral(". Normalbereich: ") + boundsText(bmi, normalBmiClass) +
           QStringLiteral(". Klassen: ") + classes.join(QStringLiteral("; ")) + QLatin1Char('.');
}

constexpr qreal pictureGap = 1.0; // in line heights

} // namespace

ReportPictures::ReportPictures(ReportFigures figures) : figures_(std::move(figures)) {
    if (drawable(figures_.energy))
        kinds_.push_back(PictureKind::Energiebilanz);
    if (figures_.bmi)
        kinds_.push_back(PictureKind::Bmi);
}

qreal ReportPictures::height(PictureKind kind, const QFont& font,
                             const QPaintDevice* device) const {
    const qreal unit = lineHeight(font, device);
    return kind == PictureKind::Energiebilanz ? energyHeight(figures_.energy, unit)
                                              : bmiHeight(unit);
}

void ReportPictures::draw(QPainter& painter, PictureKind kind, const QRectF& area,
                          const QFont& font) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (kind == PictureKind::Energiebilanz)
        drawEnergy(painter, figures_.energy, area, font);
    else
        drawBmi(painter, *figures_.bmi, area, font);
    painter.restore();
}

qreal ReportPictures::totalHeight(const QFont& font, const QPaintDevice* device) const {
    qreal total = 0;
    for (const PictureKind kind : kinds_)
        total +=
            (total > 0 ? lineHeight(font, device) * pictureGap : 0) + height(kind, font, device);
    return total;
}

void ReportPictures::drawAll(QPainter& painter, const QRectF& area, const QFont& font) const {
    qreal top = area.top();
    for (const PictureKind kind : kinds_) {
        const qreal pictureHeight = height(kind, font, painter.device());
        draw(painter, kind, QRectF(area.left(), top, area.width(), pictureHeight), font);
        top += pictureHeight + lineHeight(font, painter.device()) * pictureGap;
    }
}

QString ReportPictures::name(PictureKind kind) {
    return kind == PictureKind::Energiebilanz ? QStringLiteral("Energiebilanz")
                                              : QStringLiteral("BMI");
}

QString ReportPictures::description(PictureKind kind) const {
    return kind == PictureKind::Energiebilanz ? energyDescription(figures_.energy)
                                              : bmiDescription(*figures_.bmi);
}

QFont paperPictureFont() {
    QFont font = ui::windowFont();
    font.setPointSizeF(13 * 72.0 / 120.0);
    return font;
}

qreal ReportPictures::heightOnPaper(const QPaintDevice* device) const {
    return totalHeight(paperPictureFont(), device);
}

void ReportPictures::drawOnPaper(QPainter& painter, const QRectF& area) const {
    drawAll(painter, area, paperPictureFont());
}

QImage pictureImage(const ReportPictures& pictures, std::optional<PictureKind> kind,
                    qreal widthMillimetres, int dotsPerInch) {
    constexpr qreal millimetresPerInch = 25.4;
    constexpr qreal inchesPerMetre = 1000 / millimetresPerInch;
    QImage probe(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dotsPerInch * inchesPerMetre);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    const QFont font = paperPictureFont();
    const qreal height =
        kind ? pictures.height(*kind, font, &probe) : pictures.totalHeight(font, &probe);
    QImage image(qRound(widthMillimetres / millimetresPerInch * dotsPerInch), qCeil(height),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF area(0, 0, image.width(), height);
    if (kind)
        pictures.draw(painter, *kind, area, font);
    else
        pictures.drawAll(painter, area, font);
    return image;
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
