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

// The desktop's colours that the window is drawn in.
struct TScheme {
    unsigned Face; // the window's face, which the captions, the link and the copy button are drawn on
    unsigned Text; // text on that face
    unsigned Link; // the desktop's own link colour
    // A high-contrast scheme, whose own colours alone are to be used.
    bool HighContrast = false;

    friend bool operator==(const TScheme&, const TScheme&) = default;
};

// The link's colour on the scheme's face. Out of high contrast: the design's blue where it reads, as
// on the design's light face; else the scheme's link colour where that reads; else the design's blue
// made to read. In high contrast: the scheme's link colour where it reads on the face (a scheme
// pairs it with its window colour, not always with its face), else the scheme's text colour.
unsigned LinkColourOn(const TScheme& scheme);

// The copy picture's colour for `key` on the scheme's face. Out of high contrast: its dark strokes,
// the black and the navy outlines, made to show; the white pages and the transparent magenta as
// drawn. In high contrast the scheme's two colours: the strokes in its text colour, the pages in its
// face; magenta still marks the transparent ground.
unsigned CopyPictureColourOn(char key, const TScheme& scheme);

} // namespace velmora
