// Colours that read on the window's face, whatever the desktop's palette: contrast ratios as the
// web's accessibility guidelines define them, for colours written 0xRRGGBB.
#pragma once

namespace velmora {

// Text needs 4.5:1 against its ground; the strokes of a picture need 3:1.
inline constexpr double TextContrast = 4.5;
inline constexpr double StrokeContrast = 3.0;

// From 1 (the same colour) to 21 (black on white).
double ContrastRatio(unsigned first, unsigned second);

// `colour` where it reaches `ratio` against `face`; else `colour` mixed with white (on a dark face)
// or black (on a light one) just far enough that it does.
unsigned ReadableOn(unsigned colour, unsigned face, double ratio);

// The link's colour on `face`: the design's blue where it reads, as on the design's light face;
// else the palette's own link colour where that reads; else the design's blue made to read.
unsigned LinkColourOn(unsigned face, unsigned paletteLink);

// The copy picture's colour for `key` on `face`: its dark strokes, the black and the navy outlines,
// made to show; the white pages and the transparent magenta as drawn.
unsigned CopyPictureColourOn(char key, unsigned face);

} // namespace velmora
