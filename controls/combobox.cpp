#include "combobox.h"

#include <QCompleter>
#include <QLineEdit>

#include <utility>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setModel(new TextListModel(this));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typing completes an item's name as the list has it; a text in other case selects no item,
    // so the completion must not offer one either.
    if (QCompleter* completion = completer())
        completion->setCaseSensitivity(Qt::CaseSensitive);
    // Any change of the text, by typing, by the list's inline completion or by the program,
    // settles the selection.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TComboBox::followText);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        followText(text);
        emit changedByUser();
    });
    connect(this, &QComboBox::activated, this, &TComboBox::changedByUser);
}

void TComboBox::setItems(std::size_t count, TextListModel::TextAt textAt) {
    static_cast<TextListModel*>(model())->setTexts(count, std::move(textAt));
}

void TComboBox::followText(const QString& text) {
    const int selected = currentIndex();
    if (selected >= 0 && itemText(selected) == text)
        return; // also keeps the second of two items of the same name
    const int match = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match == selected)
        return;
    QLineEdit* edit = lineEdit();
    const int cursor = edit->cursorPosition();
    setCurrentIndex(match);
    // Selecting no item empties the text; the user's text stays where it was.
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}
