// A flat button with a picture that never takes the keyboard focus, so the focused control keeps its
// selection when it is clicked.
#pragma once

#include "Contrast.h"
#include "Window.h"

#include <string_view>

namespace velmora {

class TSpeedButton : public TWindow {
public:
    // A click, or BM_CLICK, sends WM_COMMAND with BN_CLICKED and `id` to the parent; `name` is the
    // window text that screen readers read, of a push button. It shows the copy picture.
    TSpeedButton(HWND parent, int id, RECT place, std::wstring_view name);

    // The picture's pixels at a scale: 1 at 96 dots per inch.
    void SetScale(double scale);

    // The picture's colours follow the scheme's.
    void FollowScheme(const TScheme& scheme);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Click();
    void Paint(HDC target);
    void SetLook(bool hot, bool down);

    double FScale = 1.0;
    TScheme FScheme{};
    bool FHot = false; // the pointer is over it: the flat button shows a raised edge
    bool FDown = false; // pressed and the pointer over it: a sunken edge
    bool FTracking = false; // the left button went down on it and is still held
};

} // namespace velmora
