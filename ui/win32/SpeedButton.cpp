// The flat picture button: hover and press looks, a click on release over it or by BM_CLICK, its
// picture, and its object for screen readers.
#include "SpeedButton.h"

#include "Accessible.h"
#include "CopyPicture.h"

namespace velmora {

namespace {

constexpr wchar_t ClassName[] = L"VelmoraSpeedButton";

} // namespace

TSpeedButton::TSpeedButton(HWND parent, int id, RECT place, std::wstring_view name)
{
    Create(ClassName, 0, WS_CHILD | WS_VISIBLE, name, place, parent, id);
}

void TSpeedButton::SetScale(double scale)
{
    FScale = scale;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::FollowScheme(const TScheme& scheme)
{
    if (scheme == FScheme)
        return;
    FScheme = scheme;
    // A hidden button is painted whole as it is shown.
    if (IsWindowVisible(Handle()))
        InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::SetLook(bool hot, bool down)
{
    if (hot == FHot && down == FDown)
        return;
    FHot = hot;
    FDown = down;
    InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TSpeedButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC target = BeginPaint(Handle(), &paint);
        Paint(target);
        EndPaint(Handle(), &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE: {
        if (!FHot) {
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, Handle(), 0};
            TrackMouseEvent(&leave);
        }
        const bool over = PointerInClient(Handle(), lParam);
        SetLook(over, FTracking && over);
        return 0;
    }
    case WM_MOUSELEAVE:
        SetLook(false, false);
        return 0;
    case WM_LBUTTONDOWN:
        // No SetFocus: the focus, and with it the message field's selection, stays where it is.
        FTracking = true;
        SetCapture(Handle());
        SetLook(true, true);
        return 0;
    case WM_LBUTTONUP: {
        const bool clicked = FTracking && PointerInClient(Handle(), lParam);
        FTracking = false;
        ReleaseCapture();
        SetLook(PointerInClient(Handle(), lParam), false);
        if (clicked)
            Click();
        return 0;
    }
    case BM_CLICK:
        // As the system's buttons take it: a click from a program, such as a screen reader's press.
        Click();
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT)
            if (const LRESULT object = ButtonObject(Handle(), wParam); object != 0)
                return object;
        return TWindow::WndProc(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        FTracking = false;
        SetLook(FHot, false);
        return 0;
    default:
        return TWindow::WndProc(message, wParam, lParam);
    }
}

void TSpeedButton::Click()
{
    const int id = GetDlgCtrlID(Handle());
    SendMessageW(
        GetParent(Handle()), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Handle()));
}

void TSpeedButton::Paint(HDC target)
{
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(target, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (FDown)
        DrawEdge(target, &client, BDR_SUNKENOUTER, BF_RECT);
    else if (FHot)
        DrawEdge(target, &client, BDR_RAISEDINNER, BF_RECT);

    DrawCopyPicture(target, client, FScale, FDown ? 1 : 0, FScheme);
}

} // namespace velmora
