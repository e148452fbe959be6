// TComboBox: a drop-down list with editable text whose selected item always agrees with the text.
// A text that is no item's name leaves no item selected (index -1) and stays as typed; a text
// that is an item's name, exactly, selects that item. The items are plain texts, read from where
// the program holds them (TextListModel).
#pragma once

#include "textlistmodel.h"

#include <QComboBox>

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    // Replaces all items by these texts, count of them, in one step (one model reset, not a
    // change per item: a list of 100,000 activities fills in a moment). Like items added one by
    // one into an empty list, the first item is then selected. The texts must outlast the items:
    // until the next setItems or clear().
    void setItems(std::size_t count, TextListModel::TextAt textAt);

signals:
    // The user has picked an item from the list or changed the text; never raised by the
    // program's own changes.
    void changedByUser();

private:
    void followText(const QString& text);
};
