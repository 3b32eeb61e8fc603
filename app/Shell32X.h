// Opening a document or web address through the operating system's shell.
#pragma once

#include <string>

namespace velmora {

// Hands `target` (8-bit text) to the shell's "open"; true when the shell reports success.
bool ShellOpen(const std::string& target);

} // namespace velmora
