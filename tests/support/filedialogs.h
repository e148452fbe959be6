// Qt's file dialog answered as the user answers it: the whole path typed into its name field, then
// its button. selectFile() would not do: it leaves the name field as it is while the field has the
// focus, which it takes once the dialog is active, so a test that used it saved under the
// proposed name whenever the dialog became active first (in a fast build, on a busy machine).
#pragma once

#include "nextmodal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

// Chooses `path` in the shown `dialog`; the dialog's own question about replacing an existing file
// is answered with `replace`. A dialog still open then (the user declined to replace) is
// cancelled. Returns whether the dialog asked.
inline bool chooseFile(QFileDialog* dialog, const QString& path,
                       QMessageBox::StandardButton replace = QMessageBox::Yes) {
    bool asked = false;
    const NextModalOf<QMessageBox> question(
        [replace, &asked](QMessageBox* box) {
            asked = true;
            if (QAbstractButton* button = box->button(replace))
                return button->click();
            ADD_FAILURE() << "the question has no such button: " << box->text().toStdString();
            box->reject();
        },
        dialog, ModalReady::Shown);
    auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameField == nullptr) {
        ADD_FAILURE() << "the file dialog has no name field";
        dialog->reject();
        return false;
    }
    // A user who types a name replaces the proposal; the list's selection of the proposed file
    // (an existing one when the dialog proposes the open file's name) would otherwise win over
    // the typed name, as the dialog drops it only while the name field has the focus.
    if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
        list->clearSelection();
    nameField->setText(path);
    static_cast<QDialog*>(dialog)->accept(); // as the dialog's Save or Open button does
    if (dialog->isVisible())
        dialog->reject();
    return asked;
}
