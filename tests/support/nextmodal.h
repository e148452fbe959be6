// Acting on modal windows as the user would. A modal window runs its own event loop inside the
// handler under test, so the tests watch for it with a short timer and act from inside that loop.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// Hands `act` every active modal window that `wanted` takes, while it lives or until stopped.
class ModalWatch {
public:
    ModalWatch(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> act)
        : wanted_(std::move(wanted)) {
        QObject::connect(&timer_, &QTimer::timeout, [this, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && wanted_(modal))
                act(modal);
        });
        timer_.start(5);
        watching().push_back(this);
    }
    ~ModalWatch() { std::erase(watching(), this); }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    void stop() { timer_.stop(); }

    // Whether a watch that still watches takes the window.
    static bool anyWants(QWidget* modal) {
        return std::ranges::any_of(watching(), [modal](const ModalWatch* watch) {
            return watch->timer_.isActive() && watch->wanted_(modal);
        });
    }
    static bool anyWatching() {
        return std::ranges::any_of(
            watching(), [](const ModalWatch* watch) { return watch->timer_.isActive(); });
    }

private:
    static std::vector<const ModalWatch*>& watching() {
        static std::vector<const ModalWatch*> watches;
        return watches;
    }

    std::function<bool(QWidget*)> wanted_;
    QTimer timer_;
};

// A modal window that no test expected fails the test, with its title and text, and is closed,
// so that the test goes on instead of waiting for ctest's time-out. It fails once it has stood a
// moment on top without a watch that takes it: a watch takes its window only once that is active,
// and a window stands on top for a moment while a test's action on the window above it ends.
class UnexpectedModalFailure {
public:
    UnexpectedModalFailure() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
        timer_.start(20);
    }
    UnexpectedModalFailure(const UnexpectedModalFailure&) = delete;
    UnexpectedModalFailure& operator=(const UnexpectedModalFailure&) = delete;

    static constexpr int momentMs = 1000;

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || ModalWatch::anyWants(modal)) {
            unwanted_ = nullptr;
            return;
        }
        if (modal != unwanted_) {
            unwanted_ = modal;
            since_.start();
        }
        if (since_.elapsed() < momentMs)
            return;
        ADD_FAILURE() << "A modal window that the test did not expect: \""
                      << modal->windowTitle().toStdString() << "\": " << textOf(*modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }

    static std::string textOf(const QWidget& modal) {
        if (const auto* box = qobject_cast<const QMessageBox*>(&modal))
            return (box->text() + QLatin1Char(' ') + box->informativeText())
                .trimmed()
                .toStdString();
        QStringList texts;
        for (const QLabel* label : modal.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        return texts.join(QLatin1Char(' ')).toStdString();
    }

    QTimer timer_;
    QPointer<QWidget> unwanted_;
    QElapsedTimer since_;
};

// When an action on a modal window may start: once the window is shown, or once it is also the
// active window (keys reach a window, and its shortcuts work, only then). Qt's file dialog is
// answered once shown, through its name field (filedialogs.h), whether it is active yet or not.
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
    QString defaultButton; // the one that Return presses; empty if none
};

inline ShownMessage shownMessage(const QMessageBox& box) {
    ShownMessage message{box.windowTitle(),
                         box.text(),
                         {},
                         box.defaultButton() ? box.defaultButton()->text() : QString()};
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
