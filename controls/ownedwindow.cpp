#include "ownedwindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The window types that Qt's X11 platform puts first in _NET_WM_WINDOW_TYPE, read from this
// property of the window whenever it applies the window's flags; 1 is the normal window.
constexpr char windowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int normalWindowType = 0x000001;

} // namespace

Qt::WindowFlags ownedWindowFlags() {
    if (!onX11())
        return Qt::Window;
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

void ownedWindowShown(QWidget& window) {
    if (!onX11() || window.windowHandle())
        return;
    window.createWinId();
    QWindow* native = window.windowHandle();
    native->setProperty(windowTypeProperty, normalWindowType);
    // The type is read with the flags, and only when they change: changed and back, before the
    // window is mapped.
    const Qt::WindowFlags flags = native->flags();
    native->setFlags(flags | Qt::WindowDoesNotAcceptFocus);
    native->setFlags(flags);
}

} // namespace ui
