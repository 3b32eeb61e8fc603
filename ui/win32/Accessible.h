// What screen readers read from the window through MSAA: each readout as named, read-only text with
// the value it shows, the link as a link, the copy button and the channel arrows as buttons to press,
// and a name on the standard controls whose label does not say what they are.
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

// The answer to the link's WM_GETOBJECT for its client area: a link called by its text. 0 when no
// object could be made; the message then goes on to the default.
LRESULT LinkObject(HWND link, WPARAM wParam);

// The answer to a flat button's WM_GETOBJECT for its client area: a push button called by its text,
// whose default action, "Press", sends the button BM_CLICK. 0 when no object could be made; the
// message then goes on to the default.
LRESULT ButtonObject(HWND button, WPARAM wParam);

// A standard control under a name for screen readers: it answers WM_GETOBJECT for its client area
// with its standard object under `name`.
class TNamedControl : public TWindow {
public:
    TNamedControl(HWND control, std::string_view name);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The object for the client area, as WM_GETOBJECT returns it; 0 when none could be made.
    virtual LRESULT ClientObject(WPARAM wParam);

    const std::wstring& Name() const { return FName; }

private:
    std::wstring FName;
};

// An up-down control under a name, whose two arrows are named too, for what they step: the standard
// object leaves them unnamed or calls them by their direction alone. Each arrow is a push button whose
// default action, "Press", clicks it as the mouse does.
class TNamedUpDown final : public TNamedControl {
public:
    TNamedUpDown(HWND control, std::string_view name, std::string_view upName, std::string_view downName);

protected:
    LRESULT ClientObject(WPARAM wParam) override;

private:
    std::wstring FUpName;
    std::wstring FDownName;
};

// Tells screen readers, and whoever else listens for WinEvents, that the readout shows a new value.
void AnnounceValueChange(HWND readout);

} // namespace velmora
