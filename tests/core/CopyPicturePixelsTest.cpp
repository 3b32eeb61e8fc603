// The copy picture as the window core paints it into a pixel buffer: never outside the buffer, at any
// button size, and a button smaller than the picture shows the picture's middle.
#include "CopyPicturePixels.h"
#include "Design.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using velmora::CopyPictureColourOn;
using velmora::PaintCopyPicture;
using velmora::TScheme;
namespace design = velmora::design;

constexpr int Side = static_cast<int>(design::CopyPicture.size());
constexpr TScheme Scheme{0xD4D0C8, 0x000000, 0x0000FF};
constexpr std::uint32_t Ground = 0x12345678;

// A button's pixels inside a frame of guard pixels as wide as the picture on every side, so that a
// picture painted off any edge of the button lands in the frame.
struct TGuardedButton {
    int Width;
    int Height;
    std::vector<std::uint32_t> Frame;

    TGuardedButton(int width, int height)
        : Width(width)
        , Height(height)
        , Frame(static_cast<std::size_t>(width + 2 * Side) * static_cast<std::size_t>(height + 2 * Side),
              Ground)
    { }

    int Stride() const { return Width + 2 * Side; }
    std::uint32_t& At(int x, int y)
    {
        return Frame[static_cast<std::size_t>(y + Side) * static_cast<std::size_t>(Stride())
            + static_cast<std::size_t>(x + Side)];
    }
    velmora::TPixelBuffer Buffer() { return {&At(0, 0), Width, Height, Stride()}; }
    bool InButton(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

TEST(CopyPicture, PaintsInsideTheButtonAtEverySize)
{
    for (const double scale : {1.0, 1.25, 2.0, 3.0}) {
        for (int height = 1; height <= 3 * Side; ++height) {
            for (int width = 1; width <= 3 * Side; ++width) {
                TGuardedButton button(width, height);
                PaintCopyPicture(button.Buffer(), scale, Scheme);
                int outside = 0;
                for (int y = -Side; y < height + Side; ++y)
                    for (int x = -Side; x < width + Side; ++x)
                        outside += !button.InButton(x, y) && button.At(x, y) != Ground;
                ASSERT_EQ(outside, 0) << "pixels painted outside a " << width << " by " << height
                                      << " button at scale " << scale;
            }
        }
    }
}

TEST(CopyPicture, ASmallButtonShowsThePicturesMiddle)
{
    struct Case {
        int Width;
        int Height;
        double Scale;
        int Left; // the picture's column at the button's left edge
        int Top; // its row at the button's top edge
    };
    constexpr Case Cases[] = {
        {16, 16, 1.0, 0, 0},
        {13, 12, 1.0, 1, 2},
        {8, 7, 1.0, 4, 4},
        {5, 5, 2.0, 5, 5},
        {1, 1, 1.0, 7, 7},
        {20, 6, 2.0, -2, 5},
    };
    for (const Case& c : Cases) {
        TGuardedButton button(c.Width, c.Height);
        PaintCopyPicture(button.Buffer(), c.Scale, Scheme);
        for (int y = 0; y < c.Height; ++y) {
            for (int x = 0; x < c.Width; ++x) {
                const int column = c.Left + x;
                const int row = c.Top + y;
                const bool inPicture = column >= 0 && row >= 0 && column < Side && row < Side;
                const unsigned colour = inPicture
                    ? CopyPictureColourOn(
                        design::CopyPicture[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                        Scheme)
                    : design::CopyPictureMagenta;
                const std::uint32_t expected
                    = colour == design::CopyPictureMagenta ? Ground : 0xFF000000u | colour;
                ASSERT_EQ(button.At(x, y), expected)
                    << "pixel " << x << "," << y << " of a " << c.Width << " by " << c.Height << " button";
            }
        }
    }
}

} // namespace
