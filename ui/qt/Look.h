// The application-wide setup the window's design needs: its fonts and its widget style.
#pragma once

#include "Design.h"

#include <QFont>

namespace velmora {

// Registers Tahoma from the build's font folder (Wine's, on Debian) with the application when the
// system has no Tahoma of its own, makes the design's default font the application's and draws the
// controls in Qt's classic Windows style, the look the window was designed in. Call once the
// application object exists and before the window is created.
void ApplyDesignLook();

// The same with Tahoma looked for in `fontFolder`.
void ApplyDesignLook(const QString& fontFolder);

// One of the design's fonts.
QFont DesignFont(design::TFontRole role);

} // namespace velmora
