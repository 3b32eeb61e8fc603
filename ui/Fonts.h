// Making the design's fonts available where the system lacks them.
#pragma once

namespace velmora {

// Registers Wine's Tahoma with the application when the system has no Tahoma of its own.
// Call once the application object exists and before the window is created.
void EnsureDesignFonts();

} // namespace velmora
