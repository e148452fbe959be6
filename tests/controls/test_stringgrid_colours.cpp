// The activity table's colours: header sections in a colour of their own, while the room right of
// the last section keeps the header's colour, as the main window shows them.
#include "controls/stringgrid.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor silver(0xc0, 0xc0, 0xc0);

// The mean grey of a section's blank middle strip (the style shades it slightly from top to
// bottom), and the colour beside the last section.
struct HeaderColours {
    int sectionGrey;
    QColor beside;
};

HeaderColours headerColours(TStringGrid& grid) {
    grid.resize(400, 120);
    grid.setDefaultColumnWidth(60); // four sections of 60 pixels leave 160 pixels beside them
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.horizontalHeader();
    const QImage image = header->viewport()->grab().toImage();
    const int x = header->sectionPosition(3) + header->sectionSize(3) / 2; // a blank header cell
    int sum = 0;
    const int top = 3, bottom = image.height() - 3;
    for (int y = top; y < bottom; ++y)
        sum += qGray(image.pixel(x, y));
    return {sum / (bottom - top), image.pixelColor(image.width() - 5, image.height() / 2)};
}

TEST(StringGridColours, HeaderSectionsTakeTheirColourAndTheRoomBesideThemStays) {
    TStringGrid plain(4);
    const HeaderColours before = headerColours(plain);
    TStringGrid coloured(4);
    coloured.setHeaderColor(silver);
    const HeaderColours after = headerColours(coloured);

    EXPECT_NEAR(after.sectionGrey, silver.red(), 16);
    EXPECT_GT(before.sectionGrey, silver.red() + 24) << "the style's own header is lighter";
    EXPECT_EQ(after.beside, before.beside);
    EXPECT_EQ(after.beside, coloured.horizontalHeader()->palette().color(QPalette::Window));
}

} // namespace
