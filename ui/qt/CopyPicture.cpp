// The copy button's picture, made from the design's drawing.
#include "CopyPicture.h"

#include "Design.h"

#include <QImage>

namespace velmora {

QPixmap CopyPicture()
{
    const auto& drawing = design::CopyPicture;
    QImage image(
        static_cast<int>(drawing[0].size()), static_cast<int>(drawing.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const unsigned colour = design::CopyPictureColour(
                drawing[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            image.setPixel(
                x, y, colour == design::CopyPictureMagenta ? qRgba(0, 0, 0, 0) : (0xFF000000U | colour));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace velmora
