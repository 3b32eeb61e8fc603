// The copy button's picture: two overlapping pages.
#pragma once

#include <QPixmap>

namespace velmora {

// 16 by 16 pixels; the magenta background of the drawing is transparent.
QPixmap CopyPicture();

} // namespace velmora
