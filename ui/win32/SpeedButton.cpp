// The flat picture button: hover and press looks, a click on release over it, and its picture.
#include "SpeedButton.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

namespace {

constexpr wchar_t ClassName[] = L"VelmoraSpeedButton";

bool IsDark(unsigned rgb)
{
    // Rec. 601 luma, on a scale of 0 to 255 thousandths.
    const unsigned luma = 299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF);
    return luma < 128 * 1000;
}

} // namespace

TSpeedButton::TSpeedButton(HWND parent, int id, RECT place, const std::array<std::string_view, 16>& picture,
    unsigned (*colourOf)(char), unsigned transparent, std::wstring_view name)
    : FPicture(picture)
    , FColourOf(colourOf)
    , FTransparent(transparent)
{
    Create(ClassName, 0, WS_CHILD | WS_VISIBLE, name, place, parent, id);
}

void TSpeedButton::SetScale(double scale)
{
    FScale = scale;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::SetHighContrast(bool highContrast)
{
    FHighContrast = highContrast;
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
        if (clicked) {
            const int id = GetDlgCtrlID(Handle());
            SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(Handle()));
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        FTracking = false;
        SetLook(FHot, false);
        return 0;
    default:
        return TWindow::WndProc(message, wParam, lParam);
    }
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

    // The picture in the face colour where it is transparent, scaled as the button is.
    const std::uint32_t faceRgb = ToRgb(GetSysColor(COLOR_BTNFACE));
    const std::uint32_t textRgb = ToRgb(GetSysColor(COLOR_BTNTEXT));
    constexpr int Side = 16;
    std::uint32_t pixels[Side * Side];
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const unsigned colour
                = FColourOf(FPicture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            if (colour == FTransparent)
                pixels[y * Side + x] = faceRgb;
            else if (FHighContrast)
                pixels[y * Side + x] = IsDark(colour) ? textRgb : faceRgb;
            else
                pixels[y * Side + x] = colour;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Side;
    info.bmiHeader.biHeight = -Side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A whole number of pixels for each of the picture's, so that every stroke keeps one width.
    const int side = Side * std::max(1, static_cast<int>(FScale + 1e-6));
    const int shift = FDown ? 1 : 0;
    StretchDIBits(target, (client.right - side) / 2 + shift, (client.bottom - side) / 2 + shift, side, side,
        0, 0, Side, Side, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace velmora
