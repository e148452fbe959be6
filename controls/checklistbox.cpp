#include "checklistbox.h"

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
    // Items come in through QListWidget's own functions too, so they get their box here.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    QListWidgetItem* added = item(row);
                    added->setFlags(added->flags() | Qt::ItemIsUserCheckable);
                    added->setCheckState(Qt::Unchecked);
                }
            });
}

bool TCheckListBox::Checked(int index) const {
    const QListWidgetItem* found = item(index);
    return found != nullptr && found->checkState() == Qt::Checked;
}

void TCheckListBox::setChecked(int index, bool checked) {
    if (QListWidgetItem* found = item(index))
        found->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
