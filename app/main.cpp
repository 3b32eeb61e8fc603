// Velmora's entry on Qt: the application object, the one window and the event loop.
#include "Main.h"
#include "Look.h"
#include "Platform.h"
#include "Shell32X.h"
#include "Version.h"

#include <QApplication>

#include <algorithm>

int main(int argc, char* argv[])
{
    // Velmora takes no command-line arguments, but Qt acts on options it finds there (-reverse,
    // -stylesheet, -platform and more): it is shown the program's name alone. Qt's environment
    // settings, such as QT_QPA_PLATFORM and QT_SCALE_FACTOR, still apply.
    const velmora::TSessionPlatform sessionPlatform = velmora::PreferX11InWaylandSession();
    int programNameOnly = std::min(argc, 1);
    QApplication application(programNameOnly, argv);
    velmora::RestoreSessionPlatform(sessionPlatform);
    QApplication::setApplicationName(QString::fromLatin1(velmora::ApplicationTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(velmora::ApplicationTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(velmora::FileVersion));
    // Lets desktops match the window to its desktop file and icon.
    QApplication::setDesktopFileName(QString::fromLatin1(velmora::ApplicationId));
    velmora::ApplyDesignLook();

    velmora::TFormMain FormMain(&velmora::ShellOpen);
    FormMain.show();
    return QApplication::exec();
}
