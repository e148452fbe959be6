// Acting on modal windows as the user would. A modal window runs its own event loop inside the
// handler under test, so the tests watch for it with a short timer and act from inside that loop.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Hands `act` every active modal window that `wanted` takes, while it lives or until stopped.
class ModalWatch {
public:
    ModalWatch(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> act) {
        QObject::connect(&timer_, &QTimer::timeout,
                         [wanted = std::move(wanted), act = std::move(act)] {
                             QWidget* modal = QApplication::activeModalWidget();
                             if (modal != nullptr && wanted(modal))
                                 act(modal);
                         });
        timer_.start(5);
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    void stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// When an action on a modal window may start: once the window is shown, or once it is also the
// active window (keys reach a window, and its shortcuts work, only then). Qt's file dialog, which
// the tests fill in through its functions, is answered once shown: answered once active, it did
// not save under the file chosen with selectFile().
enum class ModalReady { Shown, Active };

// Acts once on the next modal window of the kind Window, once it is ready.
template <class Window> class NextModalOf {
public:
    // `under` is a modal window already shown, which the new one opens on top of.
    explicit NextModalOf(std::function<void(Window*)> act, const QWidget* under = nullptr,
                         ModalReady ready = ModalReady::Active)
        : watch_(
              [under, ready](QWidget* modal) {
                  return modal != under &&
                         (ready == ModalReady::Shown || modal->isActiveWindow()) &&
                         qobject_cast<Window*>(modal) != nullptr;
              },
              [this, act = std::move(act)](QWidget* modal) {
                  watch_.stop();
                  acted_ = true;
                  act(qobject_cast<Window*>(modal));
              }) {}

    bool acted() const { return acted_; }

private:
    ModalWatch watch_;
    bool acted_ = false;
};

using NextModal = NextModalOf<QWidget>;

// What a message box showed.
struct ShownMessage {
    QString title;
    QString text;
    QStringList buttons;
};

inline ShownMessage shownMessage(const QMessageBox& box) {
    ShownMessage message{box.windowTitle(), box.text(), {}};
    for (QAbstractButton* button : box.buttons())
        message.buttons.append(button->text());
    return message;
}

inline QPushButton* buttonOf(const QWidget* window, const char* objectName) {
    return window->findChild<QPushButton*>(QString::fromLatin1(objectName));
}

// A button that is missing fails the test and closes the dialog, so the test does not hang.
inline void click(QWidget* dialog, const char* objectName) {
    QPushButton* button = buttonOf(dialog, objectName);
    if (!button) {
        ADD_FAILURE() << dialog->windowTitle().toStdString() << " has no button " << objectName;
        dialog->close();
        return;
    }
    button->click();
}
