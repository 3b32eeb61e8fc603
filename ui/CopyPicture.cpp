// The copy button's picture, drawn as text so it needs no image file.
#include "CopyPicture.h"

#include <QImage>

#include <array>
#include <string_view>

namespace velmora {

namespace {

// m magenta (transparent), k black, w white, n navy.
constexpr std::array<std::string_view, 16> Drawing{
    "mmmmmmmmmmmmmmmm",
    "kkkkkkkmmmmmmmmm",
    "kwwwwwkkmmmmmmmm",
    "kwwwwwkwkmmmmmmm",
    "kwwwwwkkkkmmmmmm",
    "kwwwwnnnnnnnmmmm",
    "kwwwwnwwwwwnnmmm",
    "kwwwwnwwwwwnwnmm",
    "kwwwwnwwwwwnnnnm",
    "kwwwwnwwwwwwwwnm",
    "kwwwwnwwwwwwwwnm",
    "kkkkknwwwwwwwwnm",
    "mmmmmnwwwwwwwwnm",
    "mmmmmnwwwwwwwwnm",
    "mmmmmnwwwwwwwwnm",
    "mmmmmnnnnnnnnnnm",
};

// Used as a marker and not painted: CopyPicture compares each pixel with it and writes full
// transparency in its place.
constexpr QRgb Magenta = qRgb(255, 0, 255);

constexpr QRgb ColourOf(char key)
{
    switch (key) {
    case 'k':
        return qRgb(0, 0, 0);
    case 'w':
        return qRgb(255, 255, 255);
    case 'n':
        return qRgb(0, 0, 132);
    // Takes 'm' and also any key without a case, so a stray letter in Drawing becomes a
    // see-through dot.
    default:
        return Magenta;
    }
}

} // namespace

QPixmap CopyPicture()
{
    // The first row's length is the width read from every row, so no row may be shorter; the
    // format carries the alpha that the ground needs.
    QImage image(
        static_cast<int>(Drawing[0].size()), static_cast<int>(Drawing.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = ColourOf(Drawing[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            image.setPixel(x, y, colour == Magenta ? qRgba(0, 0, 0, 0) : colour);
        }
    }
    // QPixmap needs the application object, so call this only once that exists.
    return QPixmap::fromImage(image);
}

} // namespace velmora
