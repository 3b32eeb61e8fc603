// The window's icon, built from pixels in the program.
#pragma once

#include <QIcon>

namespace velmora {

// The program's icon at each of its sizes up to 64 pixels, the same pictures as its .ico holds. It is
// made without reading an image file, so that no image-format plug-in is loaded for it.
QIcon WindowIcon();

} // namespace velmora
