// The group box: the parent of its controls, which hands their notifications on to the window and
// takes the scheme's colours in high contrast.
#pragma once

#include "Window.h"

namespace velmora {

// Group boxes are the parents of their controls but, being buttons, keep their children's
// notifications to themselves: they go on to the window, and the box paints its own ground so no
// hidden group's controls remain on screen.
class TGroupBox final : public TWindow {
public:
    TGroupBox(HWND group, HWND form);

    // A visual style draws a group's caption in the style's own colour, which a high-contrast face
    // can swallow; the classic look takes the scheme's colours, as Windows draws in high contrast.
    void SetHighContrast(bool highContrast);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND FForm;
};

} // namespace velmora
