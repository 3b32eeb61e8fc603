// The link: one line of text in the link's colour that counts a click as a button does.
#pragma once

#include "Contrast.h"
#include "Window.h"

namespace velmora {

// The link counts a click when the left button is pressed and released over it, as a button does; a
// double-click counts once. The static control's own notice comes on the press alone. A click sends
// the parent WM_COMMAND with STN_CLICKED.
class TLink final : public TWindow {
public:
    explicit TLink(HWND link) { Attach(link); }

    // The colour that reads on the scheme's face, as the shared rule picks it; repainted where it
    // changes.
    void FollowScheme(const TScheme& scheme);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    COLORREF FColour = 0;
};

} // namespace velmora
