// The desktop the window runs on: Qt's X11 platform where a Wayland session also offers Xwayland.
#pragma once

#include <QByteArray>

#include <optional>

namespace velmora {

// QT_QPA_PLATFORM as the session set it, or nothing where the session left it unset.
using TSessionPlatform = std::optional<QByteArray>;

// The window opens at the top-left corner and stays on top, which X11 gives a window and Wayland
// gives none. In a Wayland session with an X server at hand (DISPLAY set, as Xwayland sets it),
// Qt is asked for its X11 platform, with Wayland as the fallback; a platform the user chose in
// QT_QPA_PLATFORM stands. Call before the application object is made; returns what the session set.
[[nodiscard]] TSessionPlatform PreferX11InWaylandSession();

// Puts QT_QPA_PLATFORM back as the session set it, so that the programs Velmora starts (the link's
// opener, and the browser through it) choose their own platform. Call once the application object
// is made: Qt has read its platform by then.
void RestoreSessionPlatform(const TSessionPlatform& session);

} // namespace velmora
