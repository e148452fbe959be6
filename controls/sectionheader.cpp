#include "sectionheader.h"

#include <QStyleOptionHeader>

SectionHeader::SectionHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

void SectionHeader::setSectionColor(const QColor& color) {
    sectionColor_ = color;
    viewport()->update();
}

// The style fills a section from the button colour and draws its outline from the window colour.
void SectionHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!sectionColor_)
        return;
    option->palette.setColor(QPalette::Button, *sectionColor_);
    option->palette.setColor(QPalette::Window, *sectionColor_);
}
