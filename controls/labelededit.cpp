#include "labelededit.h"

#include <QEvent>
#include <QLabel>

TLabeledEdit::TLabeledEdit(QWidget* parent) : QLineEdit(parent), m_label(new QLabel(parent)) {
    m_label->setBuddy(this);
    placeLabel();
}

TLabeledEdit::~TLabeledEdit() {
    delete m_label;
}

void TLabeledEdit::setLabelSpacing(int spacing) {
    m_labelSpacing = spacing;
    placeLabel();
}

void TLabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    placeLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeLabel();
}

// Without a parent the label would be a window of its own, so it waits for one.
void TLabeledEdit::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (m_label && m_label->parentWidget() != nullptr)
        m_label->show();
}

void TLabeledEdit::hideEvent(QHideEvent* event) {
    QLineEdit::hideEvent(event);
    if (m_label)
        m_label->hide();
}

void TLabeledEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (!m_label)
        return;
    if (event->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabled());
    if (event->type() == QEvent::ParentChange) {
        m_label->setParent(parentWidget());
        m_label->setVisible(isVisible() && parentWidget() != nullptr);
        placeLabel();
    }
}

void TLabeledEdit::placeLabel() {
    if (!m_label)
        return;
    m_label->adjustSize();
    m_label->move(x(), y() - m_label->height() - m_labelSpacing);
}
