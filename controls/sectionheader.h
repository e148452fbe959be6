// A table header whose sections can have a colour of their own, while the room beside the last
// section keeps the window's colour, as a style sheet's "QHeaderView::section" rule would give,
// without putting the table under the far slower style-sheet style.
#pragma once

#include <QColor>
#include <QHeaderView>

#include <optional>

class SectionHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit SectionHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setSectionColor(const QColor& color);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    std::optional<QColor> sectionColor_;
};
