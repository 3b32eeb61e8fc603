// What screen readers read from the window through MSAA: each readout as named, read-only text with
// the value it shows, and a name on the standard controls whose label does not say what they are.
#pragma once

#include "Window.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace velmora {

// The answer to a readout's WM_GETOBJECT for its client area (the caller compares
// static_cast<LONG>(lParam) with OBJID_CLIENT): static text called `name`, read-only, invisible
// whenever the readout is, whose value is the readout's text as WM_GETTEXT gives it now, without its
// padding blanks. 0 when no object could be made; the message then goes on to the default.
LRESULT ReadoutObject(HWND readout, WPARAM wParam, std::string_view name);

// A standard control under a name for screen readers: it answers WM_GETOBJECT for its client area
// with its standard object under `name`.
class TNamedControl : public TWindow {
public:
    TNamedControl(HWND control, std::string_view name);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::wstring FName;
};

// Tells screen readers, and whoever else listens for WinEvents, that the readout shows a new value.
void AnnounceValueChange(HWND readout);

} // namespace velmora
