// Velmora's entry on Qt: the application object, the one window and the event loop.
#include "Main.h"
#include "Look.h"
#include "Shell32X.h"
#include "Version.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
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
