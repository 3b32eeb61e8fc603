// The readout's pixels as the window core paints them, at 96 dpi and at other scales.
#include "Design.h"
#include "Readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using velmora::GlyphFor;
using velmora::PaintReadout;
using velmora::TReadoutColours;
using velmora::TReadoutGeometry;

// The face, shadow and highlight are given in that order; Lit and Unlit keep their defaults, and
// the tests below rely on unlit dots then falling back to the shadow colour.
constexpr TReadoutColours Colours{0xFFD4D0C8, 0xFF808080, 0xFFFFFFFF};

// Pixels lie row by row without padding, so x,y is at y * Width + x. At checks no bounds: callers
// must keep x and y inside the picture.
struct TPicture {
    int Width, Height;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const
    {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width)
            + static_cast<std::size_t>(x)];
    }
};

TPicture Paint(std::string_view text, int chars, double scale = 1.0)
{
    const velmora::design::TRect size = velmora::design::ReadoutRect(0, 0, chars);
    // Rounded to whole pixels in the same way as in the pitch test: two characters, 37 wide, give
    // 46 at 125 %.
    TPicture picture{static_cast<int>(std::lround(size.Width * scale)),
        static_cast<int>(std::lround(size.Height * scale)), {}};
    // Zero is neither the face, the shadow nor the highlight, so a border, gap or unlit pixel that
    // the painter leaves out fails the comparison.
    picture.Pixels.assign(
        static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height), 0);
    PaintReadout(
        {picture.Pixels.data(), picture.Width, picture.Height, picture.Width}, text, chars, Colours, scale);
    return picture;
}

// What the design says pixel x,y of a readout showing `text` in `chars` cells looks like at 96 dpi.
std::uint32_t Expected(std::string_view text, int chars, int x, int y)
{
    // Each cell is 5 dots at a pitch of 3, and 7 more pixels make up the margins: three cells give
    // 52. The height follows suit, 7 * 3 + 7 = 28.
    const int w = 7 + 15 * chars;
    const int h = 28;
    // The order settles the corners: the top right one is shadow, while the bottom left one is
    // left out here and becomes highlight below.
    if (y == 0 || (x == 0 && y < h - 1))
        return Colours.Shadow;
    if (y == h - 1 || x == w - 1)
        return Colours.Highlight;
    const int column = (x - 4) / 3;
    const int row = (y - 4) / 3;
    // A dot fills the first 2 of every 3 pixels. The limits on column and row matter at the far
    // margins: with three cells, x = 49 would otherwise start a sixteenth column. The lower limits
    // keep out the negative quotients and remainders left of and above the grid.
    const bool inDot
        = x >= 4 && y >= 4 && (x - 4) % 3 < 2 && (y - 4) % 3 < 2 && column < 5 * chars && row < 7;
    if (!inDot)
        return Colours.Face;
    // Column 7 is dot 2 of cell 1. Cells past the text's end are blank, and characters past the
    // last cell are never reached.
    const int cell = column / 5;
    const char c = cell < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(cell)] : ' ';
    // Bit 4 of a glyph row is its leftmost dot and bit 0 its rightmost.
    const bool lit = (GlyphFor(c)[static_cast<std::size_t>(row)] >> (4 - column % 5)) & 1;
    return lit ? Colours.Lit : Colours.Shadow;
}

struct TDesignCase {
    const char* Name;
    int Chars;
    std::string Text;
};

class ReadoutAtDesignScale : public testing::TestWithParam<TDesignCase> { };

TEST_P(ReadoutAtDesignScale, EveryPixelFollowsTheDesign)
{
    const auto& [name, chars, text] = GetParam();
    const TPicture picture = Paint(text, chars);
    // Expected works out its own width, so the borders can be compared only once both widths
    // agree.
    ASSERT_EQ(picture.Width, 7 + 15 * chars);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            ASSERT_EQ(picture.At(x, y), Expected(text, chars, x, y)) << "pixel " << x << "," << y;
}

// Expected takes its shapes from GlyphFor, so these cases pin the place and colour of the dots,
// not the shapes. GoogleTest needs the names to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Texts, ReadoutAtDesignScale,
    testing::Values(TDesignCase{"Negative", 3, "-10"}, TDesignCase{"CutAfterFive", 5, "1234567"},
        TDesignCase{"ShortLeavesBlanks", 2, "7"}, TDesignCase{"Empty", 3, ""},
        TDesignCase{"NoShapeIsBlank", 3, "a?\xFF"}, TDesignCase{"AllDigits", 5, "01234"},
        TDesignCase{"MoreDigits", 5, "56789"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Glyphs, ZeroCarriesItsDiagonalAndMinusIsOneMiddleRow)
{
    // Bottom left to top right: row 2 has its dot at the right of centre, row 4 at the left.
    EXPECT_EQ(GlyphFor('0')[2], 0x13);
    // 0x19 is 11001, the diagonal's dot in column 1; row 2's 0x13 is 10011, with it in column 3.
    EXPECT_EQ(GlyphFor('0')[4], 0x19);
    EXPECT_EQ(GlyphFor('-'), (velmora::TGlyph{0, 0, 0, 0x1F, 0, 0, 0}));
    EXPECT_EQ(GlyphFor(' '), velmora::TGlyph{});
}

// At any scale every dot is a square of one size, and the dots sit on one pitch from the first to
// the last, across cells too, inside the border.
class ReadoutAtScale : public testing::TestWithParam<double> { };

TEST_P(ReadoutAtScale, DotsStayOnOneEvenGrid)
{
    const double scale = GetParam();
    for (const int chars : {2, 3, 5}) {
        const TPicture picture = Paint(std::string(static_cast<std::size_t>(chars), '8'), chars, scale);
        // The geometry must come from the painted picture's own rounded size, or the grid would be
        // looked for in the wrong place.
        const TReadoutGeometry grid = TReadoutGeometry::For(chars, picture.Width, picture.Height, scale);
        ASSERT_GE(grid.Dot, 2);
        ASSERT_GE(grid.Pitch - grid.Dot, 1);
        // One past the last dot's right edge: at scale 1 with three cells, 4 + 14 * 3 + 2 = 48 of
        // 52, which leaves 4 on the right as on the left.
        const int right = grid.Left + (5 * chars - 1) * grid.Pitch + grid.Dot;
        const int bottom = grid.Top + 6 * grid.Pitch + grid.Dot;
        ASSERT_GT(grid.Left, grid.Line);
        // Strictly less, so that the pixel at `right` is still face and not border; the gap check
        // below reads it for the last column.
        ASSERT_LT(right, picture.Width - grid.Line);
        ASSERT_LT(bottom, picture.Height - grid.Line);
        // Centred: the margins differ by a pixel at most.
        EXPECT_LE(std::abs((picture.Width - right) - grid.Left), 1);

        for (int column = 0; column < 5 * chars; ++column) {
            for (int row = 0; row < 7; ++row) {
                const int x = grid.Left + column * grid.Pitch;
                const int y = grid.Top + row * grid.Pitch;
                // The top left pixel sets the colour that the whole square must share; whether the
                // dot ought to be lit is left to the design-scale test.
                const std::uint32_t colour = picture.At(x, y);
                ASSERT_TRUE(colour == Colours.Lit || colour == Colours.Shadow);
                for (int dy = 0; dy < grid.Dot; ++dy)
                    for (int dx = 0; dx < grid.Dot; ++dx)
                        ASSERT_EQ(picture.At(x + dx, y + dy), colour);
                // The pixels just right of and below the dot are face, so a dot painted larger
                // than Dot fails here.
                ASSERT_EQ(picture.At(x + grid.Dot, y), Colours.Face);
                ASSERT_EQ(picture.At(x, y + grid.Dot), Colours.Face);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ReadoutAtScale, testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0));

TEST(ReadoutGeometry, WholeScalesMultiplyTheDesign)
{
    // 104 by 56 is twice 52 by 28. The dots span 14 * 6 + 4 = 88 across and 6 * 6 + 4 = 40 down,
    // which leaves 16 each way and so margins of 8.
    const TReadoutGeometry twice = TReadoutGeometry::For(3, 104, 56, 2.0);
    EXPECT_EQ(twice.Dot, 4);
    EXPECT_EQ(twice.Pitch, 6);
    EXPECT_EQ(twice.Left, 8);
    EXPECT_EQ(twice.Top, 8);
    EXPECT_EQ(twice.Line, 2);
}

// The pitch is 3 pixels times the scale to the nearest pixel where every readout's grid then fits
// inside its border with a clear pixel on each side; at 150 % the nearest, 5, would not fit the
// five-character readout.
TEST(ReadoutPitch, IsTheNearestThatFitsEveryReadout)
{
    struct Case {
        double Scale;
        int Pitch;
    };
    // At 2.5 the pitch of 7.5 goes up to 8: 24 steps take 192 of the five-character readout's 205
    // pixels. At 1.5 a pitch of 5 would take 120 of 123, too few left for a dot and both borders.
    constexpr Case Cases[] = {{1.0, 3}, {1.25, 4}, {1.5, 4}, {1.75, 5}, {2.0, 6}, {2.5, 8}, {3.0, 9}};
    for (const Case& c : Cases) {
        EXPECT_EQ(velmora::ReadoutPitch(c.Scale), c.Pitch) << c.Scale;
        // ReadoutPitch knows only the scale, while For also gets a size; both must agree whatever
        // the readout's length.
        for (const int chars : {2, 3, 5}) {
            const velmora::design::TRect size = velmora::design::ReadoutRect(0, 0, chars);
            const int width = static_cast<int>(std::lround(size.Width * c.Scale));
            const int height = static_cast<int>(std::lround(size.Height * c.Scale));
            EXPECT_EQ(TReadoutGeometry::For(chars, width, height, c.Scale).Pitch, c.Pitch)
                << "one pitch for every readout at " << c.Scale;
        }
    }
}

TEST(ReadoutColoursIn, YellowOnTheFaceOrTheSchemesTextAlone)
{
    struct Case {
        const char* Name;
        bool HighContrast;
        std::uint32_t Lit;
        std::uint32_t Unlit;
    };
    // Four different values, so that a colour handed to the wrong field shows.
    constexpr std::uint32_t Face = 0xFF000000;
    constexpr std::uint32_t Shadow = 0xFF808080;
    constexpr std::uint32_t Highlight = 0xFFC0C0C0;
    constexpr std::uint32_t Text = 0xFFFFFFFF;
    constexpr Case Cases[] = {
        {"designed", false, 0xFFFFFF00, Shadow},
        {"high contrast", true, Text, Face},
    };
    for (const Case& c : Cases) {
        const TReadoutColours colours
            = velmora::ReadoutColoursIn(Face, Shadow, Highlight, Text, c.HighContrast);
        EXPECT_EQ(colours.Face, Face) << c.Name;
        EXPECT_EQ(colours.Shadow, Shadow) << c.Name;
        EXPECT_EQ(colours.Highlight, Highlight) << c.Name;
        EXPECT_EQ(colours.Lit, c.Lit) << c.Name;
        // An empty Unlit means the shadow, so it is resolved here as the fallback. In high
        // contrast it must be the face, which makes unlit dots vanish.
        EXPECT_EQ(colours.Unlit.value_or(colours.Shadow), c.Unlit) << c.Name;
    }
}

// A buffer smaller than the readout, or none, is painted within its bounds and no further.
// Unlit dots in a colour of their own: the face's, they leave the lit characters alone on it.
TEST(ReadoutPaint, UnlitDotsTakeTheirOwnColourWhenGiven)
{
    TReadoutColours bare = Colours;
    bare.Unlit = Colours.Face;
    const velmora::design::TRect size = velmora::design::ReadoutRect(0, 0, 1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.Width * size.Height));
    PaintReadout({pixels.data(), size.Width, size.Height, size.Width}, "1", 1, bare, 1.0);
    // The border is skipped because it stays shadow; inside it, Expected gives shadow just for
    // unlit dots, which are the ones to turn into face.
    for (int y = 1; y < size.Height - 1; ++y) {
        for (int x = 1; x < size.Width - 1; ++x) {
            const std::uint32_t expected = Expected("1", 1, x, y);
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * size.Width + x)],
                expected == Colours.Shadow ? Colours.Face : expected)
                << x << "," << y;
        }
    }
}

TEST(ReadoutPaint, StaysInsideItsBuffer)
{
    constexpr std::uint32_t Guard = 0x12345678;
    // Nothing at all, a single pixel, a corner of the readout, and its full width with 3 of its 28
    // rows.
    for (const auto& [width, height] :
        {std::pair{0, 0}, std::pair{1, 1}, std::pair{10, 5}, std::pair{52, 3}}) {
        // Two guard pixels end each row and a guard row follows the last: 10 by 5 gets 12 * 6 = 72
        // pixels. A painter that took the width for the stride would also run into them.
        const int stride = width + 2;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride * (height + 1)), Guard);
        PaintReadout({pixels.data(), width, height, stride}, "888", 3, Colours, 1.0);
        for (int y = 0; y <= height; ++y) {
            for (int x = 0; x < stride; ++x) {
                if (x >= width || y >= height) {
                    ASSERT_EQ(pixels[static_cast<std::size_t>(y * stride + x)], Guard);
                }
            }
        }
    }
    // No buffer despite a full size: the painter must return without writing, and a crash is what
    // would fail the test.
    PaintReadout({nullptr, 52, 28, 52}, "1", 3, Colours, 1.0);
}

} // namespace
