// The copy button's picture, made from the design's drawing for the face it is shown on and for
// the scale it is shown at, each time it is drawn.
#include "CopyPicture.h"

#include "Contrast.h"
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
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels: the picture at the largest whole scale that fits, centred.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal) override
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const int scale = std::max(1, std::min(size.width(), size.height()) / PictureSize);
        const int left = (size.width() - scale * PictureSize) / 2;
        const int top = (size.height() - scale * PictureSize) / 2;
        const QPalette& palette = FGround ? FGround->palette() : QGuiApplication::palette();
        const unsigned face = palette.color(QPalette::Window).rgb() & 0xFFFFFFU;
        QPainter painter(&image);
        for (int y = 0; y < PictureSize; ++y) {
            for (int x = 0; x < PictureSize; ++x) {
                const unsigned colour = CopyPictureColourOn(
                    design::CopyPicture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], face);
                if (colour != design::CopyPictureMagenta)
                    painter.fillRect(
                        left + x * scale, top + y * scale, scale, scale, QColor::fromRgb(colour));
            }
        }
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
