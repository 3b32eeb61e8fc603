// The dot-matrix readout's look, drawn into a plain 32-bit pixel buffer: its 5 by 7 character
// shapes, its sunken border and its even grid of square dots at any scale.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// One character's dots: seven rows, the five low bits of each from left (bit 4) to right (bit 0).
using TGlyph = std::array<std::uint8_t, 7>;

// The classic 5 by 7 shapes of the readouts' characters; anything without one shows as a blank.
TGlyph GlyphFor(char c);

inline constexpr int ReadoutDotColumns = 5;
inline constexpr int ReadoutDotRows = 7;

// Where the dots go in a readout of a given size in device pixels. At 96 dpi the dots are 2 pixels
// square and 1 pixel apart, 4 pixels in from the edge. At other scales the pitch is ReadoutPitch's,
// one third of it (at least 1 pixel) is gap, and the grid stays centred in the readout.
// From one dot to the next at `scale`, the same for every readout: the 3 design pixels times the scale,
// to the nearest pixel, where every readout's grid then fits inside its border with a clear pixel
// on each side; else the largest pitch at which they all do.
int ReadoutPitch(double scale);

struct TReadoutGeometry {
    int Line; // the border's width
    int Dot; // a dot's side
    int Pitch; // from one dot to the next, across cells too
    int Left; // the first dot's left edge
    int Top; // the first dot's top edge

    static TReadoutGeometry For(int chars, int width, int height, double scale);
};

// Colours as 0xAARRGGBB, the layout of both a Qt RGB32 image and a Windows 32-bit DIB.
struct TReadoutColours {
    std::uint32_t Face; // the background
    std::uint32_t Shadow; // the top and left border, and unlit dots
    std::uint32_t Highlight; // the bottom and right border
    std::uint32_t Lit = 0xFFFFFF00; // yellow
    std::optional<std::uint32_t> Unlit = std::nullopt; // the unlit dots, when not in the shadow colour
};

// The readout's colours from the scheme's face, the shadow and the highlight of its sunken edge and
// its text colour, all 0xAARRGGBB: yellow lit dots and unlit ones in the shadow colour. In a
// high-contrast scheme the characters take the text colour on the face, without the grid of unlit
// dots: yellow would vanish on a light scheme's face, and the grey grid blurs the characters.
TReadoutColours ReadoutColoursIn(
    std::uint32_t face, std::uint32_t shadow, std::uint32_t highlight, std::uint32_t text, bool highContrast);

// Pixels row by row, Stride pixels from one row to the next.
struct TPixelBuffer {
    std::uint32_t* Pixels;
    int Width;
    int Height;
    std::ptrdiff_t Stride;
};

// Draws a whole readout of `chars` cells showing the first `chars` characters of `text`, left-aligned.
void PaintReadout(const TPixelBuffer& target, std::string_view text, int chars,
    const TReadoutColours& colours, double scale);

} // namespace velmora
