// A window of one size that neither a maximise nor a fullscreen request changes for long.
#pragma once

#include <QSize>

class QWidget;

namespace velmora {

// Holds `window` at `size`. On X11 a fixed size does it: its minimum and maximum are the same, and
// window managers then offer no maximise. A Wayland compositor may still maximise or fullscreen
// the window (weston from a key, Qt's own title bar from its maximise button), and requires a
// maximised window to take exactly the size it hands out: one that keeps its fixed size breaks
// the protocol and is disconnected, which ends the program. There the window takes that size for
// a moment and goes back to its own at once, its controls staying where they are. Wayland leaves
// resizing by hand to the compositor, which may still offer it: the controls then keep their places.
void HoldSize(QWidget* window, QSize size);

} // namespace velmora
