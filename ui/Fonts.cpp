// Finding the window's Tahoma where the system itself has none.
#include "Fonts.h"

#include <QFontDatabase>
#include <QString>

namespace velmora {

void EnsureDesignFonts()
{
#ifndef _WIN32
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
