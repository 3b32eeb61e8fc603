// The desktop the window runs on: Qt's X11 platform where a Wayland session also offers Xwayland.
#pragma once

namespace velmora {

// The window opens at the top-left corner and stays on top, which X11 gives a window and Wayland
// gives none. In a Wayland session with an X server at hand (DISPLAY set, as Xwayland sets it),
// Qt is asked for its X11 platform, with Wayland as the fallback; a platform the user chose in
// QT_QPA_PLATFORM stands. Call before the application object is made.
void PreferX11InWaylandSession();

} // namespace velmora
