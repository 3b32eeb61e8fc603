// The copy button's picture drawn into a plain 32-bit pixel buffer, for every window that paints its
// own pixels.
#pragma once

#include "Contrast.h"
#include "Readout.h"

namespace velmora {

// Paints the design's copy picture in the scheme's colours as 0xAARRGGBB, opaque, at PictureBox's
// place in the buffer, and leaves its transparent ground as it was. A buffer smaller than the
// picture shows the picture's middle: nothing is painted outside the buffer.
void PaintCopyPicture(const TPixelBuffer& target, double scale, const TScheme& scheme);

} // namespace velmora
