// The drum channel's selector: the system's up-down control with the design's range and size.
#pragma once

#include "Accessible.h"

#include <memory>

namespace velmora {

// The selector at `place` in `parent`, from the first channel to the last, at the start channel. No
// buddy and no tab stop: only the mouse moves it, and it stops at both ends. Null where the system
// cannot make it.
std::unique_ptr<TNamedControl> MakeUpDown(HWND parent, int id, RECT place, std::string_view name);

// Gives the selector its size at `place`, which it keeps.
void PlaceUpDown(HWND upDown, RECT place);

} // namespace velmora
