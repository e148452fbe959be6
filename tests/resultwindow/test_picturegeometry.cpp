// The pictures' geometry as they draw it, recorded by a paint device of its own: every label
// apart from every other and from the lines, every bound of the BMI scale shown, the scale's
// range and its clamped ends, the person's class underlined, the bar's shares as the legend
// gives them. At the widths the real result window gives its pictures (its first size, 330 px,
// a full screen's width), at 96, 120 and 144 dots per inch, in Tahoma and DejaVu Sans, and on
// paper.
#include "reportdays.h"
#include "resultwindowtesting.h"

#include "controls/designfont.h"
#include "model/report.h"
#include "platform/numformat.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "resultwindow/reportpictures.h"

#include <QFontDatabase>
#include <QPaintEngine>
#include <QScrollBar>
#include <QTextItem>

namespace {

struct DrawnText {
    QString text;
    QRectF box;
    bool underlined = false;
    bool clipped = false;
};

struct DrawnShape {
    QRectF bounds;
    bool filled = false; // else an outline
};

// Records what is drawn, in the device's coordinates; draws nothing.
class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & DirtyTransform)
            transform_ = changed.transform();
        if (changed.state() & DirtyBrush)
            filling_ = changed.brush().style() != Qt::NoBrush;
        if (changed.state() & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath))
            clipped_ = changed.isClipEnabled() && changed.clipOperation() != Qt::NoClip;
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        texts.push_back({item.text(), transform_.mapRect(box), item.font().underline(), clipped_});
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int index = 0; index < count; ++index)
            shapes.push_back({transform_.mapRect(rects[index]), filling_});
    }
    void drawLines(const QLineF* drawnLines, int count) override {
        if (clipped_) // the hatching, within its part's box
            return;
        for (int index = 0; index < count; ++index)
            lines.push_back(transform_.map(drawnLines[index]));
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPolygonF polygon;
        for (int index = 0; index < count; ++index)
            polygon << transform_.map(points[index]);
        polygons.push_back(polygon);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    std::vector<DrawnText> texts;
    std::vector<DrawnShape> shapes;
    std::vector<QLineF> lines;
    std::vector<QPolygonF> polygons;

private:
    QTransform transform_;
    bool filling_ = false;
    bool clipped_ = false;
};

class RecordingDevice final : public QPaintDevice {
public:
    RecordingDevice(int width, int dotsPerInch) : width_(width), dpi_(dotsPerInch) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
            return qRound(width_ * 25.4 / dpi_);
        case PdmHeightMM:
            return qRound(100000 * 25.4 / dpi_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int width_;
    int dpi_;
};

ReportFigures figuresOf(const ReportInput& input) {
    LineSink sink;
    return writeReport(input, sink);
}

QString number(double value) {
    return QString::fromStdString(platform::formatFixed(value, 1));
}

bool overlap(const QRectF& a, const QRectF& b) {
    constexpr qreal touch = 0.01; // boxes that only touch are apart
    return a.adjusted(touch, touch, -touch, -touch).intersects(b);
}

bool crosses(const QLineF& line, const QRectF& box) {
    const QRectF inner = box.adjusted(0.01, 0.01, -0.01, -0.01);
    if (inner.contains(line.p1()) || inner.contains(line.p2()))
        return true;
    const QLineF edges[] = {{inner.topLeft(), inner.topRight()},
                            {inner.topRight(), inner.bottomRight()},
                            {inner.bottomRight(), inner.bottomLeft()},
                            {inner.bottomLeft(), inner.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

std::string describe(const DrawnText& text) {
    const QRectF& box = text.box;
    return '"' + text.text.toStdString() + "\" at " + std::to_string(box.left()) + ',' +
           std::to_string(box.top()) + ' ' + std::to_string(box.width()) + 'x' +
           std::to_string(box.height());
}

// The frames of the energy bar and the BMI scale: the outlines that are wider than a swatch.
std::vector<QRectF> wideFrames(const RecordingEngine& drawn, qreal width) {
    std::vector<QRectF> frames;
    for (const DrawnShape& shape : drawn.shapes)
        if (!shape.filled && shape.bounds.width() > width / 2)
            frames.push_back(shape.bounds);
    return frames;
}

bool insideAny(const QRectF& box, const std::vector<QRectF>& frames) {
    for (const QRectF& frame : frames)
        if (frame.contains(box.center()))
            return true;
    return false;
}

// No label touches another, none leaves the picture, and none outside the bar and the scale
// (whose figures stand on their parts) is crossed by a line.
void expectLabelsApart(const RecordingEngine& drawn, const QRectF& area) {
    const std::vector<QRectF> frames = wideFrames(drawn, area.width());
    for (std::size_t first = 0; first < drawn.texts.size(); ++first) {
        const DrawnText& text = drawn.texts[first];
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text.box)) << describe(text);
        for (std::size_t second = first + 1; second < drawn.texts.size(); ++second)
            EXPECT_FALSE(overlap(text.box, drawn.texts[second].box))
                << describe(text) << " and " << describe(drawn.texts[second]);
        if (insideAny(text.box, frames) || text.underlined) // an underline is a line too
            continue;
        for (const QLineF& line : drawn.lines)
            EXPECT_FALSE(crosses(line, text.box))
                << describe(text) << " crossed by " << line.x1() << ',' << line.y1() << " - "
                << line.x2() << ',' << line.y2();
    }
}

const DrawnText* textOf(const RecordingEngine& drawn, const QString& text) {
    for (const DrawnText& drawnText : drawn.texts)
        if (drawnText.text == text)
            return &drawnText;
    return nullptr;
}

// Where the scale puts a BMI: from 2.5 below the first bound to 5 above the last.
qreal scaleX(const BmiFigures& bmi, const QRectF& band, double value) {
    const double low = bmi.classes.front().Obergrenze - 2.5;
    const double high = bmi.classes.back().Untergrenze + 5;
    return band.left() + band.width() * (std::clamp(value, low, high) - low) / (high - low);
}

void expectBmiGeometry(const RecordingEngine& drawn, const BmiFigures& bmi, const QRectF& area) {
    const std::vector<QRectF> frames = wideFrames(drawn, area.width());
    ASSERT_EQ(frames.size(), 1u) << "the scale's frame";
    const QRectF& band = frames.front();
    // Every bound below the scale, at its place on the scale; a tick above each.
    for (std::size_t index = 1; index < bmi.classes.size(); ++index) {
        const double bound = bmi.classes[index].Untergrenze;
        const DrawnText* label = textOf(drawn, number(bound));
        ASSERT_NE(label, nullptr) << "bound " << bound;
        EXPECT_NEAR(label->box.center().x(), scaleX(bmi, band, bound), 1.0) << bound;
        EXPECT_GE(label->box.top(), band.bottom()) << bound;
        const bool ticked =
            std::any_of(drawn.lines.begin(), drawn.lines.end(), [&](const QLineF& line) {
                return std::abs(line.x1() - scaleX(bmi, band, bound)) < 0.01 &&
                       std::abs(line.x2() - line.x1()) < 0.01 && line.y1() >= band.bottom() - 0.01;
            });
        EXPECT_TRUE(ticked) << bound;
    }
    // The classes' bands within the frame, the marker at the BMI or at the scale's end.
    for (const DrawnShape& shape : drawn.shapes) {
        if (shape.filled && shape.bounds.top() >= band.top() - 0.01 &&
            shape.bounds.bottom() <= band.bottom() + 0.01) {
            EXPECT_TRUE(band.adjusted(-0.01, 0, 0.01, 0).contains(shape.bounds));
        }
    }
    ASSERT_EQ(drawn.polygons.size(), 1u) << "the marker";
    const QRectF marker = drawn.polygons.front().boundingRect();
    EXPECT_TRUE(area.contains(marker));
    EXPECT_NEAR(marker.bottom(), band.top(), 0.01);
    const qreal tip = scaleX(bmi, band, bmi.bmi);
    EXPECT_TRUE(marker.left() - 0.01 <= tip && tip <= marker.right() + 0.01);
    // The person's class is the one underlined entry of the list.
    std::vector<QString> underlined;
    for (const DrawnText& text : drawn.texts)
        if (text.underlined)
            underlined.push_back(text.text);
    ASSERT_FALSE(underlined.empty());
    const QString klasse = QStringLiteral("%1 %2")
                               .arg(bmi.klasse + 1)
                               .arg(QString::fromUtf8(bmi.classes[bmi.klasse].Bezeichnung));
    const QString entry = QStringList(underlined.begin(), underlined.end()).join(u' ').simplified();
    EXPECT_TRUE(entry.startsWith(klasse)) << entry.toStdString();
    for (std::size_t other = 0; other < bmi.classes.size(); ++other) {
        const QString name = QStringLiteral("%1 ").arg(other + 1);
        for (const QString& text : underlined)
            EXPECT_TRUE(other == bmi.klasse || !text.startsWith(name)) << text.toStdString();
    }
}

// The shares in the bar say what the legend says.
void expectSharesAsInTheLegend(const RecordingEngine& drawn, qreal width) {
    const std::vector<QRectF> frames = wideFrames(drawn, width);
    ASSERT_EQ(frames.size(), 1u) << "the bar's frame";
    QString legend;
    for (const DrawnText& text : drawn.texts)
        if (!frames.front().contains(text.box.center()))
            legend += text.text + QLatin1Char('\n');
    for (const DrawnText& text : drawn.texts) {
        if (frames.front().contains(text.box.center())) {
            EXPECT_TRUE(legend.contains(QStringLiteral(", ") + text.text + QLatin1Char('\n')))
                << text.text.toStdString() << " not in " << legend.toStdString();
        }
    }
}

struct GeometryDay {
    const char* name;
    ReportInput input;
};

const GeometryDay geometryDays[] = {
    {"Man", day(Geschlecht::Mann, 95, 175, false,
                {row("Stehen", "302,4"), row("Gehen", "900,0"), row("Laufen", "1800,0"),
                 row("Schlafen", "0,0"), row("Radfahren", "900,0"), row("Sitzen", "576,0"),
                 row("Schreiben", "187,2")})},
    {"Woman", day(Geschlecht::Frau, 55, 175, false, {row("Gehen", "900,0")})},
    {"BelowTheScale", day(Geschlecht::Frau, 30, 173, false, {row("Sitzen", "50,0")})},
    {"AboveTheScale", day(Geschlecht::Mann, 200, 150, false)},
    {"AbsurdBmi", day(Geschlecht::Mann, 1e6, 50, false)},
    {"LongName",
     day(Geschlecht::Mann, 80, 180, false,
         {row("Fahrradfahren 15 km/h mit schwerem Anhänger über Land und durch den Wald", "2050,4"),
          row("Waschen und ankleiden", "90,4")})},
};

struct Look {
    const char* family;
    int dotsPerInch;
};

class PictureGeometryTest : public ErgebnisformTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        ErgebnisformTest::SetUp();
        ui::loadDesignFont();
        // Under Wine the test sees no system fonts but the design font: DejaVu Sans from its file.
        if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
            QFontDatabase::addApplicationFont(
                QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        platform::initSettingsFolder();
        platform::setRegionalSettings(platform::germanSettings);
    }

    // The width the result window gives its pictures at the window's width (0: its first
    // size), in its logical pixels.
    int pictureWidth(int windowWidth) {
        LineSink sink;
        const ReportFigures figures = ::writeReport(geometryDays[0].input, sink);
        window.setReport(sink.lines);
        window.setPictures(figures);
        window.showResult();
        if (windowWidth > 0)
            window.resize(windowWidth, window.height());
        QApplication::processEvents();
        QWidget* picture =
            window.erg->viewport()->findChild<QWidget*>(QStringLiteral("Energiebilanz"));
        EXPECT_NE(picture, nullptr);
        return picture ? picture->width() : 0;
    }

    // The window's font in the family, at the resolution: its pixel size grows as the screen's
    // device pixels do.
    QFont windowFontAt(int dotsPerInch) const {
        QFont font = ui::windowFont();
        font.setFamilies({QString::fromLatin1(GetParam().family)});
        font.setPixelSize(qRound(font.pixelSize() * dotsPerInch / 96.0));
        return font;
    }
};

TEST_P(PictureGeometryTest, LabelsStayApartAndEveryBoundIsShownAtEveryWidth) {
    const Look& look = GetParam();
    if (!QFontDatabase::hasFamily(QString::fromLatin1(look.family)))
        GTEST_SKIP() << look.family << " is not installed here";
    const qreal scale = look.dotsPerInch / 96.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    for (const int windowWidth : {0, 330, screen->availableGeometry().width()}) {
        const int width = qRound(pictureWidth(windowWidth) * scale);
        ASSERT_GT(width, 0);
        for (const GeometryDay& test : geometryDays) {
            SCOPED_TRACE(std::string(test.name) + " at " + std::to_string(width) + " px");
            const ReportPictures pictures(figuresOf(test.input));
            for (const PictureKind kind : pictures.kinds()) {
                SCOPED_TRACE(ReportPictures::name(kind).toStdString());
                RecordingDevice device(width, look.dotsPerInch);
                const QFont deviceFont = windowFontAt(look.dotsPerInch);
                const QRectF area(0, 0, width, pictures.height(kind, deviceFont, &device, width));
                {
                    QPainter painter(&device);
                    pictures.draw(painter, kind, area, deviceFont);
                }
                expectLabelsApart(device.engine, area);
                if (kind == PictureKind::Bmi)
                    expectBmiGeometry(device.engine, *pictures.figures().bmi, area);
                else
                    expectSharesAsInTheLegend(device.engine, width);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PictureGeometryTest,
    ::testing::Values(Look{"Tahoma", 96}, Look{"Tahoma", 120}, Look{"Tahoma", 144},
                      Look{"DejaVu Sans", 96}, Look{"DejaVu Sans", 120}, Look{"DejaVu Sans", 144}),
    [](const ::testing::TestParamInfo<Look>& test) {
        return QString::fromLatin1(test.param.family).remove(QLatin1Char(' ')).toStdString() +
               std::to_string(test.param.dotsPerInch);
    });

// On paper, in the paper's font, as wide as the text between margins of 25 and 30 mm.
TEST(PaperPictureGeometryTest, LabelsStayApartOnPaper) {
    ui::loadDesignFont();
    platform::setRegionalSettings(platform::germanSettings);
    for (const qreal millimetres : {160.0, 150.0}) {
        const int width = qRound(millimetres / 25.4 * 600);
        for (const GeometryDay& test : geometryDays) {
            SCOPED_TRACE(std::string(test.name) + " at " + std::to_string(millimetres) + " mm");
            const ReportPictures pictures(figuresOf(test.input));
            RecordingDevice device(width, 600);
            const QRectF area(0, 0, width, pictures.heightOnPaper(&device, width));
            {
                QPainter painter(&device);
                pictures.drawOnPaper(painter, area);
            }
            expectLabelsApart(device.engine, area);
        }
    }
}

} // namespace
