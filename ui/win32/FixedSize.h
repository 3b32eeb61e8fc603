// The window's one size: its frame and client area at a dpi, its place, and a system menu that offers
// no other size.
#pragma once

#include <windows.h>

namespace velmora {

// A dialog frame (no caption icon), a close button only, always on top.
inline constexpr DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
inline constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

// The design's client area at `dpi`.
SIZE ClientSize(int dpi);

// The frame's size that holds the design's client area at `dpi`: the answer to WM_GETDPISCALEDSIZE.
SIZE FrameSize(int dpi);

// Sizes the frame so that the client area has the design's size at `dpi`, at the same top-left.
void SizeClientArea(HWND form, int dpi);

// Moves and sizes the frame to `frame` at once; should the system's frame differ from the one asked
// for, the size is then mended so that the client area has the design's size at `dpi`.
void PlaceFrame(HWND form, int dpi, const RECT& frame);

// The system menu offers Move and Close only.
void TrimSystemMenu(HWND form);

} // namespace velmora
