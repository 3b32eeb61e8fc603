// The choice of Qt's platform plugin in a Wayland session.
#include "Platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace velmora {

void PreferX11InWaylandSession()
{
    const bool waylandSession
        = qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

} // namespace velmora
