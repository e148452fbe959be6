// The comparison section as the result window shows it after the pictures: its headings and runs
// of paragraphs as labels, its tables as read-only table views, which a screen reader reads cell by
// cell with their row and column. It is laid out for a given width at once, without waiting for a
// layout pass, so the window keeps room for it below the report.
#pragma once

#include "model/comparison.h"

#include <QWidget>

class ComparisonView final : public QWidget {
public:
    ComparisonView(ComparisonSection section, QWidget* parent);

    const ComparisonSection& section() const { return section_; }
    // Shows another section of the same parts (the next report of a person, mostly) in the
    // widgets there are, which is far cheaper than making them anew; false when its parts differ.
    bool take(ComparisonSection section);
    // Places the parts one below the other across the width; returns the height they take. The
    // window asks at every change of its text's layout: the parts are measured again only for
    // another width or section.
    int arrange(int width);

private:
    ComparisonSection section_;
    std::vector<QWidget*> parts_;
    int arrangedWidth_ = -1;
    int arrangedHeight_ = 0;
    // Each part's height for its text and width: the headings, notes and sources stay the same
    // from one report to the next and are not measured again.
    struct Measured {
        QString content;
        int width = -1;
        int height = 0;
    };
    std::vector<Measured> measured_;
};
