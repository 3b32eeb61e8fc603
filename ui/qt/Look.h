// The application-wide setup the window's design needs: its fonts and its widget style.
#pragma once

namespace velmora {

// Registers Wine's Tahoma with the application when the system has no Tahoma of its own and, off
// Windows, draws the controls in Qt's classic Windows style, the look the window was designed in.
// Call once the application object exists and before the window is created.
void ApplyDesignLook();

} // namespace velmora
