// The copy button's picture in a pixel buffer, clipped to it.
#include "CopyPicturePixels.h"

#include "Design.h"
#include "FormEvents.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace velmora {

void PaintCopyPicture(const TPixelBuffer& target, double scale, const TScheme& scheme)
{
    constexpr int Side = static_cast<int>(design::CopyPicture.size());
    const design::TRect place = PictureBox(Side, target.Width, target.Height, scale);
    // Only the rows and columns of the picture that fall inside the buffer: on a button smaller than
    // the picture, its place starts left of or above the buffer.
    const int top = std::max(0, place.Y);
    const int bottom = std::min(target.Height, place.Y + place.Height);
    const int left = std::max(0, place.X);
    const int right = std::min(target.Width, place.X + place.Width);
    for (int y = top; y < bottom; ++y) {
        const std::string_view row
            = design::CopyPicture[static_cast<std::size_t>((y - place.Y) * Side / place.Height)];
        for (int x = left; x < right; ++x) {
            const unsigned colour = CopyPictureColourOn(
                row[static_cast<std::size_t>((x - place.X) * Side / place.Width)], scheme);
            if (colour != design::CopyPictureMagenta)
                target.Pixels[y * target.Stride + x] = 0xFF000000u | colour;
        }
    }
}

} // namespace velmora
