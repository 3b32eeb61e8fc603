// The link's click, paint and colour.
#include "LinkLabel.h"

#include "Accessible.h"

#include <string>

namespace velmora {

void TLink::FollowScheme(const TScheme& scheme)
{
    const COLORREF colour = ToColorRef(LinkColourOn(scheme));
    if (colour == FColour)
        return;
    FColour = colour;
    // A hidden link is painted whole as it is shown.
    if (IsWindowVisible(Handle()))
        InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TLink::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(Handle());
        return 0;
    case WM_LBUTTONDBLCLK:
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT)
            if (const LRESULT answer = LinkObject(Handle(), wParam); answer != 0)
                return answer;
        return TWindow::WndProc(message, wParam, lParam);
    case WM_LBUTTONUP:
        if (GetCapture() != Handle())
            return 0;
        ReleaseCapture();
        if (PointerInClient(Handle(), lParam))
            SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), STN_CLICKED),
                reinterpret_cast<LPARAM>(Handle()));
        return 0;
    default:
        return TWindow::WndProc(message, wParam, lParam);
    }
}

// One line of text in the link's colour: the static control's own drawing runs the underline on past
// the words under Wine.
void TLink::Paint()
{
    PAINTSTRUCT paint;
    const HDC target = BeginPaint(Handle(), &paint);
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(target, &client, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ previous
        = SelectObject(target, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    SetTextColor(target, FColour);
    SetBkMode(target, TRANSPARENT);
    const std::wstring text = WindowText(Handle());
    TextOutW(target, 0, 0, text.c_str(), static_cast<int>(text.size()));
    SelectObject(target, previous);
    EndPaint(Handle(), &paint);
}

} // namespace velmora
