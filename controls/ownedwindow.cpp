#include "ownedwindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QLibrary>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#endif

namespace ui {
namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The window types that Qt's X11 platform puts first in _NET_WM_WINDOW_TYPE, read from this
// property of the window whenever it applies the window's flags; 1 is the normal window.
constexpr char windowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int normalWindowType = 0x000001;

void nameNormalWindow(QWidget& window) {
    window.createWinId();
    QWindow* native = window.windowHandle();
    native->setProperty(windowTypeProperty, normalWindowType);
    // The type is read with the flags, and only when they change: changed and back, before the
    // window is mapped.
    const Qt::WindowFlags flags = native->flags();
    native->setFlags(flags | Qt::WindowDoesNotAcceptFocus);
    native->setFlags(flags);
}

#if QT_CONFIG(xcb)
// The calls of libxcb, which Qt's X11 platform has loaded. They are looked up there when first
// needed: linked with it, the program would start slower (every symbol that the loader binds at
// start would be looked for in it first).
struct XcbCalls {
    decltype(&xcb_intern_atom) internAtom;
    decltype(&xcb_intern_atom_reply) internAtomReply;
    decltype(&xcb_change_property) changeProperty;
};

std::optional<XcbCalls> lookUpXcbCalls() {
    const auto call = [](const char* name) {
        return QLibrary::resolve(QStringLiteral("xcb"), 1, name);
    };
    const XcbCalls calls{
        reinterpret_cast<decltype(&xcb_intern_atom)>(call("xcb_intern_atom")),
        reinterpret_cast<decltype(&xcb_intern_atom_reply)>(call("xcb_intern_atom_reply")),
        reinterpret_cast<decltype(&xcb_change_property)>(call("xcb_change_property"))};
    if (!calls.internAtom || !calls.internAtomReply || !calls.changeProperty)
        return std::nullopt;
    return calls;
}

xcb_atom_t atomNamed(const XcbCalls& xcb, xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb.internAtom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb.internAtomReply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// A taskbar lists a normal window even when it is transient; this state keeps it off, as
// Windows does with an owned window. Set on the window before it is mapped, since a window
// manager drops the state of a window that is hidden; Qt keeps it when it adds its own states.
void keepOffTaskbar(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    static const std::optional<XcbCalls> xcb = lookUpXcbCalls();
    if (!x11 || !xcb)
        return;
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t state = atomNamed(*xcb, connection, "_NET_WM_STATE");
    static const xcb_atom_t skipTaskbar = atomNamed(*xcb, connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    xcb->changeProperty(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
}
#endif

} // namespace

Qt::WindowFlags ownedWindowFlags() {
    if (!onX11())
        return Qt::Window;
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

void ownedWindowShown(QWidget& window) {
    if (!onX11() || window.isVisible())
        return;
    if (!window.windowHandle())
        nameNormalWindow(window);
#if QT_CONFIG(xcb)
    keepOffTaskbar(window);
#endif
}

} // namespace ui
