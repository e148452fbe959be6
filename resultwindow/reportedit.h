// The report's text, and after its last line the report's pictures: widgets of their own in the
// text's view, outside the document, so that the text holds exactly the report's lines for
// every reader. The view scrolls below the text by their height; they scroll with it, and a
// selection that reaches the report's end takes them along when it is copied.
#pragma once

#include "reportpictures.h"

#include "model/comparison.h"

class ComparisonView;

#include <QTextEdit>

#include <vector>

class ReportEdit : public QTextEdit {
public:
    explicit ReportEdit(QWidget* parent);

    // The pictures of the report just set; shown while pictures are switched on.
    void setPictures(ReportPictures pictures);
    // Before the text is replaced: the pictures and the comparison go, and the new text keeps no
    // room for them.
    void clearPictures();
    void setPicturesShown(bool shown);
    // The report's pictures as the window shows them: none while switched off.
    const ReportPictures* shownPictures() const;
    bool selectionTakesPictures() const;

    // The comparison section after the pictures (after the text without them), shown in the
    // widgets of the last one where its parts are the same. A selection that reaches the text's
    // end takes it along as well.
    void showComparison(ComparisonSection section);
    void hideComparison();
    // The comparison as the window shows it: none while hidden.
    const ComparisonView* comparison() const { return comparisonShown_ ? comparison_ : nullptr; }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void showPictureWidgets();
    void removePictureWidgets();
    void deletePictureWidgets();
    void reachPictures();
    void setRoomBelowText(qreal room);
    void placePictures();

    ReportPictures pictures_;
    bool shown_ = true;
    std::vector<QWidget*> pictureWidgets_;
    qreal roomBelowText_ = 0;
    qreal documentHeight_ = 0;

    bool selectionReachesEnd() const;
    void forgetComparison();
    ComparisonView* comparison_ = nullptr;
    bool comparisonShown_ = false;
    QWidget* comparisonLayer_ = nullptr;
};
