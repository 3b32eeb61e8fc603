// A flat button with a picture that never takes the keyboard focus, so the focused control keeps its
// selection when it is clicked.
#pragma once

#include "Window.h"

#include <array>
#include <string_view>

namespace velmora {

class TSpeedButton : public TWindow {
public:
    // `picture` is rows of colour keys as in the design, `colourOf` maps a key to 0xRRGGBB and
    // `transparent` is the colour that shows the button face. A click sends WM_COMMAND with
    // BN_CLICKED and `id` to the parent; `name` is the window text that screen readers read.
    TSpeedButton(HWND parent, int id, RECT place, const std::array<std::string_view, 16>& picture,
        unsigned (*colourOf)(char), unsigned transparent, std::wstring_view name);

    // The picture's pixels at a scale: 1 at 96 dots per inch. The picture is drawn at the whole scale
    // below it, centred.
    void SetScale(double scale);

    // In a high-contrast scheme the picture is drawn in the scheme's colours: its dark strokes in
    // the button text colour and its light parts in the face colour.
    void SetHighContrast(bool highContrast);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC target);
    void SetLook(bool hot, bool down);

    const std::array<std::string_view, 16>& FPicture;
    unsigned (*FColourOf)(char);
    unsigned FTransparent;
    double FScale = 1.0;
    bool FHighContrast = false;
    bool FHot = false; // the pointer is over it: the flat button shows a raised edge
    bool FDown = false; // pressed and the pointer over it: a sunken edge
    bool FTracking = false; // the left button went down on it and is still held
};

} // namespace velmora
