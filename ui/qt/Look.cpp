// The design's fonts where the system lacks them, and its classic style off Windows.
#include "Look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>
#include <QStyleFactory>

namespace velmora {

void ApplyDesignLook()
{
#ifndef _WIN32
    // Etched group frames with the caption in the line and sunken fields, as designed; it also
    // draws a view switch several times faster than the default style's antialiased frames.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));

    // Debian's fonts-wine ships Tahoma where fontconfig does not look.
    const QString family = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(family))
        return;
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(folder + QLatin1String(file));
#endif
}

} // namespace velmora
