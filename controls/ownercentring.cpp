#include "ownercentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

class OwnerCentring final : public QObject {
public:
    explicit OwnerCentring(QWidget& box) : QObject(&box), box_(box) {
        box.installEventFilter(this);
        if (QWidget* owner = this->owner())
            owner->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool placed = type == QEvent::Show || type == QEvent::Resize ||
                            (watched != &box_ && type == QEvent::Move);
        if (placed && box_.isVisible())
            centre();
        return false;
    }

private:
    QWidget* owner() const {
        return box_.parentWidget() != nullptr ? box_.parentWidget()->window() : nullptr;
    }

    void centre() {
        const QWidget* shownOwner = owner();
        if (shownOwner != nullptr && !shownOwner->isVisible())
            shownOwner = nullptr;
        QScreen* screen = shownOwner != nullptr ? shownOwner->screen() : box_.screen();
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        const QRect available = screen->availableGeometry();
        const QRect around = shownOwner != nullptr ? shownOwner->frameGeometry() : available;
        QRect frame = box_.frameGeometry();
        frame.moveCenter(around.center());
        // Wholly on the screen, its top-left corner first.
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
        if (frame.topLeft() != box_.frameGeometry().topLeft())
            box_.move(frame.topLeft());
    }

    QWidget& box_;
};

} // namespace

void keepCentredOnOwner(QWidget& box) {
    new OwnerCentring(box); // a child of the box
}

} // namespace ui
