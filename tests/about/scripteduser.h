// The user at the modal windows the about dialog opens: message boxes are noted and answered,
// the save dialog is noted and given a typed file name or cancelled.
#pragma once

#include "nextmodal.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <deque>
#include <optional>
#include <vector>

struct ShownSaveDialog {
    QString folder;
    QString proposedFile;
    QStringList nameFilters;
    QString defaultSuffix;
    bool confirmsOverwrite = false; // the dialog itself asks before replacing a file
    bool platformDialog = false;    // the platform's own dialog where it has one
};

class ScriptedUser {
public:
    // It can answer Qt's dialogs only: where the program shows the platform's own save dialog,
    // Qt's widgets stand in for it, with the options the program gave it.
    ScriptedUser() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    bool answerYes = true;       // to the question "Bestätigen"
    bool replaceExisting = true; // to the save dialog's question before replacing a file
    // For each save dialog in turn: the name typed into it, or nothing to cancel it.
    std::deque<std::optional<QString>> saveAs;

    std::vector<ShownMessage> messages;
    std::vector<ShownMessage> replaceQuestions;
    std::vector<ShownSaveDialog> saveDialogs;

    QStringList messageTexts() const {
        QStringList texts;
        for (const ShownMessage& message : messages)
            texts.append(message.text);
        return texts;
    }

private:
    void actOn(QWidget* modal) {
        handled_ = modal;
        // Acting from the event loop, not from inside this timer, so that a window the action
        // opens is seen by the next tick.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            QMetaObject::invokeMethod(
                box, [this, box] { answer(*box); }, Qt::QueuedConnection);
        else if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            QMetaObject::invokeMethod(
                dialog, [this, dialog] { fillIn(*dialog); }, Qt::QueuedConnection);
    }

    static QAbstractButton* buttonWithRole(const QMessageBox& box, QMessageBox::ButtonRole role) {
        for (QAbstractButton* button : box.buttons()) {
            if (box.buttonRole(button) == role)
                return button;
        }
        return nullptr;
    }

    // The question before a file is replaced, asked by the save dialog or after it, in Qt's words.
    static bool asksAboutReplacing(const QMessageBox& box) {
        QStringList parts = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                .split(QStringLiteral("%1"));
        for (QString& part : parts)
            part = QRegularExpression::escape(part);
        const QString pattern = parts.join(QStringLiteral(".+"));
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern))
            .match(box.text())
            .hasMatch();
    }

    void answer(QMessageBox& box) {
        const bool replaceQuestion = asksAboutReplacing(box);
        (replaceQuestion ? replaceQuestions : messages).push_back(shownMessage(box));
        QAbstractButton* choice = buttonWithRole(box, QMessageBox::AcceptRole);
        if (buttonWithRole(box, QMessageBox::YesRole) != nullptr) {
            const bool yes = replaceQuestion ? replaceExisting : answerYes;
            choice = buttonWithRole(box, yes ? QMessageBox::YesRole : QMessageBox::NoRole);
        }
        choice->click();
    }

    void fillIn(QFileDialog& dialog) {
        saveDialogs.push_back({dialog.directory().absolutePath(), dialog.selectedFiles().value(0),
                               dialog.nameFilters(), dialog.defaultSuffix(),
                               !dialog.testOption(QFileDialog::DontConfirmOverwrite),
                               !dialog.testOption(QFileDialog::DontUseNativeDialog)});
        std::optional<QString> name;
        if (!saveAs.empty()) {
            name = saveAs.front();
            saveAs.pop_front();
        }
        if (!name) {
            dialog.reject();
            return;
        }
        auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nameField->setFocus();
        nameField->setText(*name);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    }

    QPointer<QWidget> handled_;
    // Every modal window once; it need not be the active window.
    ModalWatch watch_{[this](QWidget* modal) { return modal != handled_; },
                      [this](QWidget* modal) { actOn(modal); }};
};
