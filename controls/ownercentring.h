// A box that stands centred on its owner's window while it is open: also once its size has
// settled after it was shown, and when the window manager places or moves the owner later (a box
// opened right at start would otherwise keep the owner's first place, the screen's corner). A box
// without a shown owner stands centred on the screen.
#pragma once

class QWidget;

namespace ui {

// For the whole life of `box`, whose parent is its owner.
void keepCentredOnOwner(QWidget& box);

} // namespace ui
