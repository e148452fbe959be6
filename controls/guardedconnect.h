// Binds a control's signal to an event handler of its window, run through ui::guarded so that a
// failing handler reaches the general error handler. The handler takes none of the signal's
// arguments.
#pragma once

#include "errorhandling.h"

#include <QObject>

namespace ui {

template <class Sender, class Signal, class Window>
void connectGuarded(Sender* sender, Signal signal, Window* window, void (Window::*handler)()) {
    QObject::connect(sender, signal, window,
                     [window, handler] { guarded([window, handler] { (window->*handler)(); }); });
}

} // namespace ui
