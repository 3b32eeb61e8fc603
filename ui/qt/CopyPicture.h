// The copy button's picture: two overlapping pages.
#pragma once

#include <QIcon>

class QWidget;

namespace velmora {

// 16 by 16 design pixels; the magenta background of the drawing is transparent. Its dark strokes
// are lightened where they would not show on the face of `ground`, the widget it is shown on, as
// on a dark palette; drawn anew, it follows a change of the palette. At any scale, each design
// pixel is a whole number of device pixels and the picture is centred in the space it is given,
// never stretched by a fraction.
QIcon CopyPicture(const QWidget* ground);

} // namespace velmora
