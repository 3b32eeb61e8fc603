// The copy button's picture, made from the design's drawing for the face it is shown on and for
// the scale it is shown at, each time it is drawn.
#include "CopyPicture.h"

#include "CopyPicturePixels.h"
#include "Design.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace velmora {

namespace {

constexpr int PictureSize = static_cast<int>(design::CopyPicture.size());

class TCopyPictureEngine : public QIconEngine {
public:
    explicit TCopyPictureEngine(const QWidget* ground)
        : FGround(ground)
    { }

    QIconEngine* clone() const override { return new TCopyPictureEngine(FGround); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Without a device, the picture fills the size as far as a whole scale does.
        return scaledPixmap(size, mode, state, std::min(size.width(), size.height()) / qreal(PictureSize));
    }

    // `size` is in device pixels, `scale` the device's pixels per logical one.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const QPalette& palette = FGround ? FGround->palette() : QGuiApplication::palette();
        const auto rgb
            = [&palette](QPalette::ColorRole role) { return palette.color(role).rgb() & 0xFFFFFFU; };
        // A 32-bit image's pixels are 0xAARRGGBB, as the core paints them.
        PaintCopyPicture({reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                             image.bytesPerLine() / 4},
            scale, {rgb(QPalette::Window), rgb(QPalette::WindowText), rgb(QPalette::Link)});
        return QPixmap::fromImage(image);
    }

private:
    QPointer<const QWidget> FGround;
};

} // namespace

QIcon CopyPicture(const QWidget* ground)
{
    return QIcon(new TCopyPictureEngine(ground));
}

} // namespace velmora
