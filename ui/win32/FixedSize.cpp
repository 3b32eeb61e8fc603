// The frame's size from the client area's, and the frame put in place.
#include "FixedSize.h"

#include "Design.h"
#include "Look.h"

namespace velmora {

SIZE ClientSize(int dpi)
{
    return {Scaled(design::ClientWidth, dpi), Scaled(design::ClientHeight, dpi)};
}

SIZE FrameSize(int dpi)
{
    const SIZE client = ClientSize(dpi);
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, FormExStyle, static_cast<UINT>(dpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void SizeClientArea(HWND form, int dpi)
{
    RECT place;
    GetWindowRect(form, &place);
    const SIZE size = FrameSize(dpi);
    PlaceFrame(form, dpi, {place.left, place.top, place.left + size.cx, place.top + size.cy});
}

void PlaceFrame(HWND form, int dpi, const RECT& frame)
{
    SetWindowPos(form, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame follows the metrics of the screen that the window is on, which can still be the old
    // one's: the client size is what counts, and is mended where the window now is.
    const SIZE wanted = ClientSize(dpi);
    RECT client;
    GetClientRect(form, &client);
    if (client.right != wanted.cx || client.bottom != wanted.cy) {
        SetWindowPos(form, nullptr, 0, 0, frame.right - frame.left + wanted.cx - client.right,
            frame.bottom - frame.top + wanted.cy - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TrimSystemMenu(HWND form)
{
    const HMENU menu = GetSystemMenu(form, FALSE);
    for (int item = GetMenuItemCount(menu) - 1; item >= 0; --item) {
        const UINT command = GetMenuItemID(menu, item);
        if (command != SC_MOVE && command != SC_CLOSE)
            DeleteMenu(menu, static_cast<UINT>(item), MF_BYPOSITION);
    }
    InsertMenuW(menu, SC_CLOSE, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

} // namespace velmora
