// The copy picture's pixels for a scheme, stretched by a whole number onto the button.
#include "CopyPicture.h"

#include "Design.h"
#include "FormEvents.h"
#include "Window.h"

#include <array>
#include <cstdint>

namespace velmora {

// Nothing is cached: the pixels are rebuilt on each call, so a new scheme shows at the next paint.
void DrawCopyPicture(HDC target, const RECT& box, double scale, int shift, const TScheme& scheme)
{
    // The row count serves as the width too, so the drawing must be square.
    constexpr int Side = static_cast<int>(design::CopyPicture.size());
    std::array<std::uint32_t, Side * Side> pixels{};
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const unsigned colour = CopyPictureColourOn(
                design::CopyPicture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], scheme);
            // SRCCOPY knows no transparency, so magenta left after the scheme's mapping becomes
            // the face colour here.
            pixels[static_cast<std::size_t>(y * Side + x)]
                = colour == design::CopyPictureMagenta ? scheme.Face : colour;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Side;
    // Negative height means top-down rows, matching the array; a positive one would flip the
    // picture.
    info.bmiHeader.biHeight = -Side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Only the box's size goes in, so its left and top are added when drawing.
    const design::TRect place = PictureBox(Side, box.right - box.left, box.bottom - box.top, scale);
    StretchDIBits(target, box.left + place.X + shift, box.top + place.Y + shift, place.Width, place.Height, 0,
        0, Side, Side, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace velmora
