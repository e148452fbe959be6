// The user at the modal windows the about dialog opens: message boxes are noted and answered,
// the save dialog is noted and given a typed file name or cancelled. It watches for them with a
// short timer, since each modal window runs its own event loop inside the handler under test.
#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <deque>
#include <optional>
#include <vector>

struct ShownMessage {
    QString title;
    QString text;
    QStringList buttons;
};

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
    ScriptedUser() {
        // It can answer Qt's dialogs only: where the program shows the platform's own save
        // dialog, Qt's widgets stand in for it, with the options the program gave it.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        watch_.setInterval(5);
        QObject::connect(&watch_, &QTimer::timeout, [this] { lookForModalWindow(); });
        watch_.start();
    }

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
    void lookForModalWindow() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == handled_)
            return;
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

    static ShownMessage noted(const QMessageBox& box) {
        ShownMessage message{box.windowTitle(), box.text(), {}};
        for (QAbstractButton* button : box.buttons())
            message.buttons.append(button->text());
        return message;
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
        (replaceQuestion ? replaceQuestions : messages).push_back(noted(box));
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

    QTimer watch_;
    QPointer<QWidget> handled_;
};
