// The copy button's picture: the design's drawing in the scheme's colours, at a whole scale.
#pragma once

#include "Contrast.h"

#include <windows.h>

namespace velmora {

// Draws the picture centred in `box` of `target`, at the whole scale below `scale` that the box
// holds, `shift` pixels down and right (a pressed button's), its transparent ground in the face.
void DrawCopyPicture(HDC target, const RECT& box, double scale, int shift, const TScheme& scheme);

} // namespace velmora
