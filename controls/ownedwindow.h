// A secondary window that belongs to its parent window, as the desktop shows it: no taskbar
// entry of its own, kept above its parent, placed over it, and yet an ordinary window that can
// be resized, minimised and maximised.
#pragma once

#include <Qt>

class QWidget;

namespace ui {

// The window flags to create such a window with. On Windows Qt makes a window with a parent an
// owned window. On X11 Qt writes WM_TRANSIENT_FOR, which says the same there, only for a dialog,
// so there it is a dialog with the buttons of a normal window (ownedWindowShown makes the window
// manager treat it as a normal window). On Wayland Qt hands the parent to the compositor
// (xdg_toplevel's parent) for any window.
Qt::WindowFlags ownedWindowFlags();

// Called when the window is about to be shown. On X11 it names the window a normal window first
// (the first time; a transient window without that name counts as a dialog, which window
// managers give neither minimise nor maximise), and keeps it off the taskbar.
void ownedWindowShown(QWidget& window);

} // namespace ui
