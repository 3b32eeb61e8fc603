// The readout's character shapes and its painting into a pixel buffer.
#include "Readout.h"

#include "Design.h"

#include <algorithm>

namespace velmora {

namespace {

struct TGlyphEntry {
    char Character;
    TGlyph Rows;
};

// The zero carries its diagonal from bottom left to top right, as on the classic LCD character ROM.
constexpr std::array<TGlyphEntry, 11> Glyphs{{
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
}};

// From one dot to the next in design pixels: a 2-pixel dot and a 1-pixel gap.
constexpr int DesignPitch = 3;

// A positive value rounded to the nearest whole number, halves up, as std::lround rounds it; worked
// out here because the first call of std::lround would map pages of libm at start for it alone.
constexpr int RoundedPositive(double value)
{
    const int whole = static_cast<int>(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

// The border's width at `scale`.
int ReadoutLine(double scale)
{
    return std::max(1, RoundedPositive(scale));
}

// The clear pixels between two dots at `pitch`: a third of it, at least 1.
int GapOf(int pitch)
{
    return std::max(1, RoundedPositive(pitch / static_cast<double>(DesignPitch)));
}

} // namespace

TGlyph GlyphFor(char c)
{
    for (const auto& [character, rows] : Glyphs) {
        if (character == c)
            return rows;
    }
    return {};
}

int ReadoutPitch(double scale)
{
    // A hair below a half still rounds up, as a hair below a whole pixel counts as that pixel.
    constexpr double Tolerance = 1e-6;
    const int line = ReadoutLine(scale);
    const auto fits = [scale, line](int pitch) {
        const int gap = GapOf(pitch);
        for (const design::TControlDesign& control : design::Controls) {
            if (control.Kind != design::TControlKind::Readout)
                continue;
            const int width = RoundedPositive(control.Rect.Width * scale);
            const int height = RoundedPositive(control.Rect.Height * scale);
            const int room = 2 * (line + 1);
            if (control.Chars * ReadoutDotColumns * pitch - gap > width - room
                || ReadoutDotRows * pitch - gap > height - room)
                return false;
        }
        return true;
    };
    int pitch = std::max(DesignPitch, RoundedPositive(DesignPitch * scale + Tolerance));
    while (pitch > DesignPitch && !fits(pitch))
        --pitch;
    return pitch;
}

TReadoutGeometry TReadoutGeometry::For(int chars, int width, int height, double scale)
{
    TReadoutGeometry geometry{};
    geometry.Line = ReadoutLine(scale);
    geometry.Pitch = ReadoutPitch(scale);
    const int gap = GapOf(geometry.Pitch);
    geometry.Dot = geometry.Pitch - gap;
    const int gridWidth = chars * ReadoutDotColumns * geometry.Pitch - gap;
    const int gridHeight = ReadoutDotRows * geometry.Pitch - gap;
    geometry.Left = std::max(geometry.Line, (width - gridWidth) / 2);
    geometry.Top = std::max(geometry.Line, (height - gridHeight) / 2);
    return geometry;
}

TReadoutColours ReadoutColoursIn(
    std::uint32_t face, std::uint32_t shadow, std::uint32_t highlight, std::uint32_t text, bool highContrast)
{
    TReadoutColours colours{face, shadow, highlight};
    if (highContrast) {
        colours.Lit = text;
        colours.Unlit = face;
    }
    return colours;
}

void PaintReadout(const TPixelBuffer& target, std::string_view text, int chars,
    const TReadoutColours& colours, double scale)
{
    const int w = target.Width;
    const int h = target.Height;
    // Clipped to the buffer, so no size or scale can write outside it.
    const auto fill = [&target, w, h](int x, int y, int across, int down, std::uint32_t colour) {
        const int left = std::max(0, x);
        const int right = std::min(w, x + across);
        const int bottom = std::min(h, y + down);
        for (int row = std::max(0, y); row < bottom && left < right; ++row) {
            std::uint32_t* const line = target.Pixels + row * target.Stride;
            std::fill(line + left, line + right, colour);
        }
    };
    if (w <= 0 || h <= 0 || target.Pixels == nullptr)
        return;

    const TReadoutGeometry geometry = TReadoutGeometry::For(chars, w, h, scale);
    const std::uint32_t unlit = colours.Unlit.value_or(colours.Shadow);
    const int line = geometry.Line;
    fill(0, 0, w, h, colours.Face);

    // A sunken border: the top-right corner belongs to the top row, the bottom-left one to the bottom row.
    fill(0, 0, w, line, colours.Shadow);
    fill(0, line, line, h - 2 * line, colours.Shadow);
    fill(0, h - line, w, line, colours.Highlight);
    fill(w - line, line, line, h - 2 * line, colours.Highlight);

    for (int cell = 0; cell < chars; ++cell) {
        const char c = cell < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(cell)] : ' ';
        const TGlyph rows = GlyphFor(c);
        for (int row = 0; row < ReadoutDotRows; ++row) {
            for (int column = 0; column < ReadoutDotColumns; ++column) {
                const bool on = (rows[static_cast<std::size_t>(row)] >> (ReadoutDotColumns - 1 - column)) & 1;
                const int x = geometry.Left + (cell * ReadoutDotColumns + column) * geometry.Pitch;
                const int y = geometry.Top + row * geometry.Pitch;
                fill(x, y, geometry.Dot, geometry.Dot, on ? colours.Lit : unlit);
            }
        }
    }
}

} // namespace velmora
