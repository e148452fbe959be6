#include "reportpictures.h"

#include "controls/designfont.h"
#include "platform/numformat.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QTextLayout>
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

// What a picture is measured and drawn with: its font on the device and the line height, the
// unit of every size.
struct Metrics {
    Metrics(const QFont& pictureFont, const QPaintDevice* paintDevice)
        : device(const_cast<QPaintDevice*>(paintDevice)), font(pictureFont),
          title(titleOf(pictureFont)), text(pictureFont, device), titleText(title, device),
          unit(text.height()) {}

    qreal width(const QString& line) const { return text.horizontalAdvance(line); }

    QPaintDevice* device;
    QFont font;
    QFont title;
    QFontMetricsF text;
    QFontMetricsF titleText;
    qreal unit;
};

// Text broken between words within the width (and at its line feeds), its lines a font's
// height apart: some fonts' line spacing (Tahoma's) is less than their letters' height. Drawn
// when a painter is given; the height of the lines.
qreal wrappedLines(const QString& text, const QFont& font, const Metrics& metrics, qreal width,
                   QPainter* painter = nullptr, QPointF origin = {}) {
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    qreal height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, metrics.device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += metrics.unit;
        }
        layout.endLayout();
        if (painter)
            layout.draw(painter, origin);
    }
    return height;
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

void drawFrame(QPainter& painter, const QRectF& area, qreal width) {
    painter.setPen(QPen(frameColour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

// ---- What both pictures have: a title with its figure, and a legend of swatches and texts

constexpr qreal titleGap = 0.5; // below the title, in line heights
constexpr qreal legendRow = 1.25;
constexpr qreal legendSwatchGap = 0.5;
constexpr qreal bottomGap = 0.3;

// The title with its figure on its right, or below it where the width leaves no room for both.
bool figureBelowTitle(const QString& title, const QString& figure, const Metrics& metrics,
                      qreal width) {
    return metrics.titleText.horizontalAdvance(title) + metrics.unit + metrics.width(figure) >
           width;
}

qreal titleHeight(const QString& title, const QString& figure, const Metrics& metrics,
                  qreal width) {
    const qreal figureLine = figureBelowTitle(title, figure, metrics, width) ? metrics.unit : 0;
    return metrics.titleText.height() + figureLine + metrics.unit * titleGap;
}

void drawTitle(QPainter& painter, const QRectF& area, const QString& title, const QString& figure,
               const Metrics& metrics) {
    const QRectF titleLine(area.left(), area.top(), area.width(), metrics.titleText.height());
    painter.setPen(Qt::black);
    painter.setFont(metrics.title);
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(metrics.font);
    if (figureBelowTitle(title, figure, metrics, area.width()))
        painter.drawText(QRectF(area.left(), titleLine.bottom(), area.width(), metrics.unit),
                         Qt::AlignLeft | Qt::AlignVCenter, figure);
    else
        painter.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, figure);
}

// A legend entry's text: on one line, or with its name on a line of its own (broken between
// words itself when it is longer) where the width leaves no room for both.
QString entryText(const QString& name, const QString& figures, const Metrics& metrics,
                  qreal width) {
    const QString line = name + QStringLiteral(": ") + figures;
    return metrics.width(line) <= width ? line : name + QStringLiteral(":\n") + figures;
}

qreal entryHeight(const QString& text, const Metrics& metrics, qreal width) {
    return wrappedLines(text, metrics.font, metrics, width) + metrics.unit * (legendRow - 1);
}

// The entry's text begins beside its swatch, which stands at its first line.
void drawEntryText(QPainter& painter, const QRectF& entry, qreal textLeft, const QString& text,
                   const QFont& font, const Metrics& metrics) {
    painter.setPen(Qt::black);
    wrappedLines(text, font, metrics, entry.right() - textLeft, &painter,
                 QPointF(textLeft, entry.top() + metrics.unit * (legendRow - 1) / 2));
}

// ---- Energiebilanz

constexpr qreal energyBar = 1.8;
constexpr qreal legendGap = 0.5;
constexpr qreal energySwatch = 1.6;

bool drawable(const EnergyFigures& energy) {
    double sum = 0;
    for (const EnergyPart& part : energy.parts) {
        if (!(part.kJ >= 0) || !std::isfinite(part.kJ))
            return false;
        sum += part.kJ;
    }
    return sum > 0 && std::isfinite(sum);
}

QString shareText(const EnergyPart& part) {
    return number(part.percent, 1) + QStringLiteral(" %");
}

QString partFigures(const EnergyPart& part) {
    return energyText(part) + QStringLiteral(", ") + shareText(part);
}

QString partText(const EnergyPart& part) {
    return QString::fromStdString(part.name) + QStringLiteral(": ") + partFigures(part);
}

qreal energyLegendTextWidth(const Metrics& metrics, qreal width) {
    return width - metrics.unit * (energySwatch + legendSwatchGap);
}

QString energyEntryText(const EnergyPart& part, const Metrics& metrics, qreal width) {
    return entryText(QString::fromStdString(part.name), partFigures(part), metrics,
                     energyLegendTextWidth(metrics, width));
}

qreal energyHeight(const EnergyFigures& energy, const Metrics& metrics, qreal width) {
    const QString title = ReportPictures::name(PictureKind::Energiebilanz);
    qreal height = titleHeight(title, totalText(energy), metrics, width) +
                   metrics.unit * (energyBar + legendGap + bottomGap);
    for (const EnergyPart& part : energy.parts)
        height += entryHeight(energyEntryText(part, metrics, width), metrics,
                              energyLegendTextWidth(metrics, width));
    return height;
}

// The share as the legend rounds it, where the segment has room for it.
void drawShareInside(QPainter& painter, const QRectF& segment, const EnergyPart& part,
                     const Look& look) {
    const QString share = shareText(part);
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

void drawEnergyBar(QPainter& painter, const EnergyFigures& energy, const QRectF& bar, qreal unit) {
    double sum = 0;
    for (const EnergyPart& part : energy.parts)
        sum += part.kJ;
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
}

void drawEnergy(QPainter& painter, const EnergyFigures& energy, const QRectF& area,
                const Metrics& metrics) {
    const qreal unit = metrics.unit;
    const QString title = ReportPictures::name(PictureKind::Energiebilanz);
    drawTitle(painter, area, title, totalText(energy), metrics);
    const QRectF bar(area.left(),
                     area.top() + titleHeight(title, totalText(energy), metrics, area.width()),
                     area.width(), unit * energyBar);
    painter.setFont(metrics.font);
    drawEnergyBar(painter, energy, bar, unit);

    const qreal textWidth = energyLegendTextWidth(metrics, area.width());
    qreal y = bar.bottom() + unit * legendGap;
    for (std::size_t index = 0; index < energy.parts.size(); ++index) {
        const QString text = energyEntryText(energy.parts[index], metrics, area.width());
        const QRectF entry(area.left(), y, area.width(), entryHeight(text, metrics, textWidth));
        const QRectF swatch(area.left(), y + unit * 0.15, unit * energySwatch, unit * 0.95);
        fill(painter, swatch, partLook(energy, index), unit);
        drawFrame(painter, swatch, unit / 14);
        drawEntryText(painter, entry, swatch.right() + unit * legendSwatchGap, text, metrics.font,
                      metrics);
        y = entry.bottom();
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

constexpr qreal markerRow = 2.4;
constexpr qreal markerLabelTop = 0.1; // in the marker's row; the arrow below the label
constexpr qreal scaleBand = 1.6;
constexpr qreal tickLength = 0.3;
constexpr qreal boundsTop = 0.4; // below the band, clear of the ticks
constexpr qreal bracketGap = 0.3;
constexpr qreal bracketLabelGap = 0.25;
constexpr qreal normalRow = 1.2;
constexpr qreal classSwatch = 1.2;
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

// Room at both ends for a marker beyond the scale.
Scale scaleOf(const BmiFigures& bmi, qreal left, qreal top, qreal width, qreal unit) {
    return {bmi.classes.front().Obergrenze - scaleBelowFirstBound,
            bmi.classes.back().Untergrenze + scaleAboveLastBound,
            QRectF(left + unit, top, width - unit * 2, unit * scaleBand)};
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

QString numberedClassName(const BmiFigures& bmi, std::size_t index) {
    return QStringLiteral("%1 %2").arg(index + 1).arg(className(bmi, index));
}

QString classText(const BmiFigures& bmi, std::size_t index) {
    return numberedClassName(bmi, index) + QStringLiteral(": ") + boundsText(bmi, index);
}

// Every bound below the scale: where one would touch its left neighbour, it goes a row down,
// into the first row where it has room.
struct BoundLabels {
    std::vector<std::size_t> row; // of each bound, the first class's lower bound left out
    std::size_t rows = 1;
};

QRectF boundBox(const QString& label, qreal x, const Metrics& metrics) {
    const qreal width = metrics.width(label);
    return {x - width / 2, 0, width, metrics.unit};
}

BoundLabels boundLabels(const BmiFigures& bmi, const Scale& scale, const Metrics& metrics) {
    BoundLabels labels;
    std::vector<qreal> freeFrom; // of each row
    for (std::size_t index = 1; index < bmi.classes.size(); ++index) {
        const double bound = bmi.classes[index].Untergrenze;
        const QRectF box = boundBox(number(bound, 1), scale.at(bound), metrics);
        std::size_t row = 0;
        while (row < freeFrom.size() && box.left() < freeFrom[row])
            ++row;
        if (row == freeFrom.size())
            freeFrom.push_back(0);
        freeFrom[row] = box.right() + metrics.unit * 0.3;
        labels.row.push_back(row);
    }
    labels.rows = std::max<std::size_t>(freeFrom.size(), 1);
    return labels;
}

qreal classColumnWidth(qreal width) {
    return width / 2;
}

qreal classTextWidth(const Metrics& metrics, qreal width) {
    return classColumnWidth(width) - metrics.unit * (classSwatch + legendSwatchGap + 0.5);
}

QString classEntryText(const BmiFigures& bmi, std::size_t index, const Metrics& metrics,
                       qreal width) {
    return entryText(numberedClassName(bmi, index), boundsText(bmi, index), metrics,
                     classTextWidth(metrics, width));
}

// The class list's rows: the classes in two columns, each row as high as its higher entry.
std::vector<qreal> classRowHeights(const BmiFigures& bmi, const Metrics& metrics, qreal width) {
    std::vector<qreal> heights(classRows, 0);
    for (std::size_t index = 0; index < bmi.classes.size(); ++index) {
        const qreal height = entryHeight(classEntryText(bmi, index, metrics, width), metrics,
                                         classTextWidth(metrics, width));
        heights[index % classRows] = std::max(heights[index % classRows], height);
    }
    return heights;
}

// Where the parts of the BMI picture lie, for its height and its drawing alike.
struct BmiLayout {
    BmiLayout(const BmiFigures& bmi, const Metrics& metrics, const QRectF& area)
        : titleHeight(::titleHeight(ReportPictures::name(PictureKind::Bmi), bmiText(bmi), metrics,
                                    area.width())),
          scale(scaleOf(bmi, area.left(), area.top() + titleHeight + metrics.unit * markerRow,
                        area.width(), metrics.unit)),
          bounds(boundLabels(bmi, scale, metrics)),
          bracket(scale.band.bottom() +
                  metrics.unit * (boundsTop + static_cast<qreal>(bounds.rows) + bracketGap)),
          listTop(bracket + metrics.unit * (bracketLabelGap + normalRow)),
          classRows(classRowHeights(bmi, metrics, area.width())) {}

    qreal height(const QRectF& area, qreal unit) const {
        qreal bottom = listTop;
        for (const qreal row : classRows)
            bottom += row;
        return bottom - area.top() + unit * bottomGap;
    }

    qreal titleHeight;
    Scale scale;
    BoundLabels bounds;
    qreal bracket; // the normal range's line
    qreal listTop;
    std::vector<qreal> classRows;
};

void drawBands(QPainter& painter, const BmiFigures& bmi, const Scale& scale,
               const Metrics& metrics) {
    for (std::size_t index = 0; index < bmi.classes.size(); ++index) {
        const qreal left = scale.at(bmi.classes[index].Untergrenze);
        const qreal right = scale.at(bmi.classes[index].Obergrenze);
        const QRectF band(left, scale.band.top(), right - left, scale.band.height());
        const QColor colour = classColours[index];
        painter.fillRect(band, colour);
        const QString classNumber = QString::number(index + 1);
        if (metrics.width(classNumber) * 1.2 <= band.width()) {
            painter.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
            painter.drawText(band, Qt::AlignCenter, classNumber);
        }
        if (index > 0) {
            painter.setPen(QPen(Qt::white, metrics.unit / 8));
            painter.drawLine(band.topLeft(), band.bottomLeft());
        }
    }
    drawFrame(painter, scale.band, metrics.unit / 14);
}

void drawBounds(QPainter& painter, const BmiFigures& bmi, const BmiLayout& layout,
                const Metrics& metrics) {
    const qreal unit = metrics.unit;
    const qreal top = layout.scale.band.bottom();
    for (std::size_t index = 1; index < bmi.classes.size(); ++index) {
        const double bound = bmi.classes[index].Untergrenze;
        const qreal x = layout.scale.at(bound);
        painter.setPen(QPen(frameColour, unit / 14));
        painter.drawLine(QPointF(x, top), QPointF(x, top + unit * tickLength));
        const QString label = number(bound, 1);
        const auto row = static_cast<qreal>(layout.bounds.row[index - 1]);
        painter.setPen(Qt::black);
        painter.drawText(boundBox(label, x, metrics).translated(0, top + unit * (boundsTop + row)),
                         Qt::AlignCenter, label);
    }
}

void drawNormalRange(QPainter& painter, const BmiFigures& bmi, const BmiLayout& layout,
                     const Metrics& metrics) {
    const qreal unit = metrics.unit;
    const Scale& scale = layout.scale;
    const Bmirecord& normal = bmi.classes[normalBmiClass];
    const qreal left = scale.at(normal.Untergrenze);
    const qreal right = scale.at(normal.Obergrenze);
    const qreal y = layout.bracket;
    painter.setPen(QPen(basalBlue, unit / 7));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.drawLine(QPointF(left, y - unit * 0.25), QPointF(left, y));
    painter.drawLine(QPointF(right, y - unit * 0.25), QPointF(right, y));
    painter.setPen(Qt::black);
    const QString label = QStringLiteral("Normalbereich");
    const qreal width = metrics.width(label);
    const qreal centre = std::clamp((left + right) / 2, scale.band.left() + width / 2,
                                    scale.band.right() - width / 2);
    painter.drawText(QRectF(centre - width / 2, y + unit * bracketLabelGap, width, unit),
                     Qt::AlignCenter, label);
}

// A triangle pointing down at the BMI, or sideways at the scale's end when it lies beyond;
// the figure above it, within the marker's row.
void drawMarker(QPainter& painter, const BmiFigures& bmi, const Scale& scale,
                const Metrics& metrics) {
    const qreal unit = metrics.unit;
    const qreal x = scale.at(bmi.bmi);
    const qreal tip = scale.band.top();
    const qreal labelTop = tip - unit * (markerRow - markerLabelTop);
    const qreal size = (tip - (labelTop + unit * 1.1)) / 1.8;
    QPolygonF arrow;
    QString label = number(bmi.bmi, 1);
    if (bmi.bmi > scale.high) {
        arrow << QPointF(x + size, tip - size) << QPointF(x, tip - size * 1.8) << QPointF(x, tip);
        label += QStringLiteral(" →");
    } else if (bmi.bmi < scale.low) {
        arrow << QPointF(x - size, tip - size) << QPointF(x, tip - size * 1.8) << QPointF(x, tip);
        label = QStringLiteral("← ") + label;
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
    // Beyond the scale the figure ends at the arrow's side; on it, it stands centred above.
    const qreal width = metrics.width(label);
    const qreal left = bmi.bmi > scale.high  ? x - width
                       : bmi.bmi < scale.low ? x
                                             : std::clamp(x - width / 2, scale.band.left(),
                                                          scale.band.right() - width);
    painter.drawText(QRectF(left, labelTop, width, unit), Qt::AlignCenter, label);
}

void drawClassList(QPainter& painter, const BmiFigures& bmi, const BmiLayout& layout,
                   const QRectF& area, const Metrics& metrics) {
    const qreal unit = metrics.unit;
    const qreal column = classColumnWidth(area.width());
    const qreal textWidth = classTextWidth(metrics, area.width());
    qreal top = layout.listTop;
    for (std::size_t row = 0; row < classRows; ++row) {
        for (std::size_t index = row; index < bmi.classes.size(); index += classRows) {
            const qreal left = area.left() + column * static_cast<qreal>(index / classRows);
            const QRectF swatch(left, top + unit * 0.15, unit * classSwatch, unit * 0.9);
            painter.fillRect(swatch, classColours[index]);
            drawFrame(painter, swatch, unit / 14);
            const qreal textLeft = swatch.right() + unit * legendSwatchGap;
            const QString text = classEntryText(bmi, index, metrics, area.width());
            drawEntryText(painter,
                          QRectF(left, top, textLeft - left + textWidth,
                                 entryHeight(text, metrics, textWidth)),
                          textLeft, text,
                          index == bmi.klasse ? underlinedOf(metrics.font) : metrics.font, metrics);
        }
        top += layout.classRows[row];
    }
}

void drawBmi(QPainter& painter, const BmiFigures& bmi, const QRectF& area, const Metrics& metrics) {
    const BmiLayout layout(bmi, metrics, area);
    drawTitle(painter, area, ReportPictures::name(PictureKind::Bmi), bmiText(bmi), metrics);
    painter.setFont(metrics.font);
    drawBands(painter, bmi, layout.scale, metrics);
    drawBounds(painter, bmi, layout, metrics);
    drawNormalRange(painter, bmi, layout, metrics);
    drawMarker(painter, bmi, layout.scale, metrics);
    drawClassList(painter, bmi, layout, area, metrics);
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

qreal ReportPictures::height(PictureKind kind, const QFont& font, const QPaintDevice* device,
                             qreal width) const {
    const Metrics metrics(font, device);
    if (kind == PictureKind::Energiebilanz)
        return energyHeight(figures_.energy, metrics, width);
    const QRectF area(0, 0, width, 0);
    return BmiLayout(*figures_.bmi, metrics, area).height(area, metrics.unit);
}

void ReportPictures::draw(QPainter& painter, PictureKind kind, const QRectF& area,
                          const QFont& font) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Metrics metrics(font, painter.device());
    if (kind == PictureKind::Energiebilanz)
        drawEnergy(painter, figures_.energy, area, metrics);
    else
        drawBmi(painter, *figures_.bmi, area, metrics);
    painter.restore();
}

qreal ReportPictures::totalHeight(const QFont& font, const QPaintDevice* device,
                                  qreal width) const {
    qreal total = 0;
    for (const PictureKind kind : kinds_)
        total += (total > 0 ? lineHeight(font, device) * pictureGap : 0) +
                 height(kind, font, device, width);
    return total;
}

void ReportPictures::drawAll(QPainter& painter, const QRectF& area, const QFont& font) const {
    qreal top = area.top();
    for (const PictureKind kind : kinds_) {
        const qreal pictureHeight = height(kind, font, painter.device(), area.width());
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

qreal ReportPictures::heightOnPaper(const QPaintDevice* device, qreal width) const {
    return totalHeight(paperPictureFont(), device, width);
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
    const int width = qRound(widthMillimetres / millimetresPerInch * dotsPerInch);
    const qreal height = kind ? pictures.height(*kind, font, &probe, width)
                              : pictures.totalHeight(font, &probe, width);
    QImage image(width, qCeil(height), QImage::Format_RGB32);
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
