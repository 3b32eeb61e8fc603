// The group box's notifications, its ground and its look in high contrast.
#include "GroupBox.h"

#include <uxtheme.h>

namespace velmora {

TGroupBox::TGroupBox(HWND group, HWND form)
    : FForm(form)
{
    Attach(group);
}

void TGroupBox::SetHighContrast(bool highContrast)
{
    // A class list that names no class turns the style off; Wine takes an empty one as none given.
    const wchar_t* const style = highContrast ? L" " : nullptr;
    SetWindowTheme(Handle(), style, style);
}

LRESULT TGroupBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return SendMessageW(FForm, message, wParam, lParam);
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(Handle(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    default:
        return TWindow::WndProc(message, wParam, lParam);
    }
}

} // namespace velmora
