// TCheckListBox: a list whose every item carries a check box, however the item was added.
#pragma once

#include <QListWidget>

class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* parent = nullptr);

    // The check of the item at the index; false outside the items.
    bool Checked(int index) const;
    // Outside the items nothing happens.
    void setChecked(int index, bool checked);
};
