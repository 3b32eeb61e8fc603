// COM on the program's user-interface thread, started when something first needs it rather than at
// every start: the objects that screen readers get, and the shell's open for the link.
#pragma once

namespace velmora {

// Starts COM on the calling thread as a single-threaded apartment, once for the program whoever asks
// first, and shuts it down on that thread as the program ends, after its window is gone.
void StartCom();

} // namespace velmora
