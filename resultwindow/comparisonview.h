// The comparison section as the result window shows it after the pictures: its paragraphs as
// labels, its tables as read-only table views, which a screen reader reads cell by cell with
// their row and column. It is laid out for a given width at once, without waiting for a layout
// pass, so the window keeps room for it below the report.
#pragma once

#include "model/comparison.h"

#include <QWidget>

class ComparisonView final : public QWidget {
public:
    ComparisonView(ComparisonSection section, QWidget* parent);

    const ComparisonSection& section() const { return section_; }
    // Places the parts one below the other across the width; returns the height they take.
    int arrange(int width);

private:
    ComparisonSection section_;
    std::vector<QWidget*> parts_;
};
