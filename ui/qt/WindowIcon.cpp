// The window's icon from the pixels that the build took from the program's .ico.
#include "WindowIcon.h"

#include "IconPixels.h"

#include <QImage>
#include <QPixmap>

namespace velmora {

QIcon WindowIcon()
{
    QIcon icon;
    for (const icon::TPicture& picture : icon::Pictures) {
        // The image only borrows the pixels; the pixmap takes a copy.
        const QImage image(reinterpret_cast<const uchar*>(picture.Pixels), picture.Size, picture.Size,
            picture.Size * static_cast<qsizetype>(sizeof(std::uint32_t)), QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace velmora
