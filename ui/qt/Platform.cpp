// The choice of Qt's platform plugin in a Wayland session.
#include "Platform.h"

#include <QtGlobal>

namespace velmora {

namespace {

// Saves one environment variable, overrides it where X11 is preferred, and later restores it from
// the value the caller kept.
constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";

} // namespace

TSessionPlatform PreferX11InWaylandSession()
{
    TSessionPlatform session;
    // A variable set to nothing still fills the optional, so restoring can tell it from an unset
    // one.
    if (qEnvironmentVariableIsSet(PlatformVariable))
        session = qgetenv(PlatformVariable);
    const bool waylandSession
        = qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // An empty value counts as no choice and is replaced too.
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty(PlatformVariable))
        qputenv(PlatformVariable, "xcb;wayland");
    return session;
}

void RestoreSessionPlatform(const TSessionPlatform& session)
{
    if (session)
        qputenv(PlatformVariable, *session);
    else
        qunsetenv(PlatformVariable);
}

} // namespace velmora
