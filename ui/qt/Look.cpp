// The design's fonts where the system lacks them, its default font and its classic style.
#include "Look.h"

#include "FontFolder.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <QStyleFactory>

namespace velmora {

void ApplyDesignLook()
{
    ApplyDesignLook(QString::fromUtf8(DesignFontFolder));
}

void ApplyDesignLook(const QString& fontFolder)
{
    // Etched group frames with the caption in the line and sunken fields, as designed; it also
    // draws a view switch several times faster than the default style's antialiased frames.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));

    // Debian's fonts-wine ships Tahoma where fontconfig does not look. The family list is read as
    // it is: QFontDatabase::hasFamily would first have fontconfig resolve the name as an alias.
    // Where neither has Tahoma, the captions are fitted to the font that stands in for it.
    const design::TFontDesign& tahoma = design::FontFor(design::TFontRole::Default);
    const QString family
        = QString::fromLatin1(tahoma.Family.data(), static_cast<qsizetype>(tahoma.Family.size()));
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        const QDir folder(fontFolder);
        for (const char* file : {"tahoma.ttf", "tahomabd.ttf"})
            QFontDatabase::addApplicationFont(folder.filePath(QLatin1String(file)));
    }

    // Every control is drawn in the design's fonts. A line edit first lays out its text in the
    // application's font before it takes its own, so with the system's font as the application's
    // that font would be loaded, at start, for nothing shown.
    QApplication::setFont(DesignFont(design::TFontRole::Default));
}

QFont DesignFont(design::TFontRole role)
{
    const design::TFontDesign& look = design::FontFor(role);
    QFont font(QString::fromUtf8(look.Family.data(), static_cast<qsizetype>(look.Family.size())));
    font.setPixelSize(look.PixelHeight);
    font.setBold(look.Bold);
    return font;
}

} // namespace velmora
