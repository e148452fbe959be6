#include "radiogroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_buttons(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    // The groups are laid out tightly around one row of buttons; the style's roomy margins
    // would push the buttons out of the box.
    m_layout->setContentsMargins(6, 0, 6, 0);
    m_layout->setSpacing(0);
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !m_settingIndex) {
            emit clicked();
        }
    });
}

void TRadioGroup::setItems(const QStringList& items) {
    const int selected = ItemIndex();
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    m_items = items;
    for (int index = 0; index < m_items.size(); ++index) {
        auto* button = new QRadioButton(m_items[index], this);
        button->setObjectName(m_items[index]);
        button->setAccessibleName(m_items[index]);
        m_buttons->addButton(button, index);
    }
    arrangeButtons();
    setItemIndex(selected);
}

void TRadioGroup::setColumns(int columns) {
    m_columns = std::max(1, columns);
    arrangeButtons();
}

int TRadioGroup::ItemIndex() const {
    return m_buttons->checkedId();
}

void TRadioGroup::setItemIndex(int index) {
    const int last = static_cast<int>(m_items.size()) - 1;
    const int clamped = std::min(index, last);
    if (clamped < 0) {
        selectNone();
        return;
    }
    m_settingIndex = true;
    m_buttons->button(clamped)->setChecked(true);
    m_settingIndex = false;
}

void TRadioGroup::selectNone() {
    QAbstractButton* checked = m_buttons->checkedButton();
    if (checked == nullptr) {
        return;
    }
    // An exclusive group never lets its last checked button go.
    m_settingIndex = true;
    m_buttons->setExclusive(false);
    checked->setChecked(false);
    m_buttons->setExclusive(true);
    m_settingIndex = false;
}

// Column by column: with r rows per column, item i stands in column i / r, row i % r.
void TRadioGroup::arrangeButtons() {
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_layout->removeWidget(button);
    }
    const int count = static_cast<int>(m_items.size());
    const int rowsPerColumn = std::max(1, (count + m_columns - 1) / m_columns);
    for (int index = 0; index < count; ++index) {
        m_layout->addWidget(m_buttons->button(index), index % rowsPerColumn, index / rowsPerColumn);
    }
    // Columns share the width and rows the height evenly, empty places included.
    for (int column = 0; column < std::max(m_layout->columnCount(), m_columns); ++column) {
        m_layout->setColumnStretch(column, column < m_columns ? 1 : 0);
    }
    for (int row = 0; row < std::max(m_layout->rowCount(), rowsPerColumn); ++row) {
        m_layout->setRowStretch(row, row < rowsPerColumn ? 1 : 0);
    }
}
