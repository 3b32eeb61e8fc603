// Velmora's start-up as the program makes it, ended at the end of the window's first complete paint.
#include "FirstPaintExit.h"
#include "Look.h"
#include "Main.h"
#include "Version.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(velmora::ApplicationTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(velmora::ApplicationTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(velmora::FileVersion));
    velmora::ApplyDesignLook();

    velmora::TFormMain FormMain([](const std::string&) { return false; });
    const velmora::bench::TFirstPaintExit exit(&FormMain);
    FormMain.show();
    return QApplication::exec();
}
