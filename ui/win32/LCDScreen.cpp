// The dot-matrix readout window: the shared readout painting in a DIB section, copied to the screen in
// one step; its text also answers WM_GETTEXT, so tools that read windows see what it shows.
#include "LCDScreen.h"

#include "Accessible.h"
#include "Readout.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

namespace {

constexpr wchar_t ClassName[] = L"VelmoraLCDScreen";

// A system colour (0x00BBGGRR) as an opaque 0xAARRGGBB pixel.
std::uint32_t Pixel(int systemColour)
{
    return 0xFF000000u | ToRgb(GetSysColor(systemColour));
}

} // namespace

TLCDScreen::TLCDScreen(
    HWND parent, int id, RECT place, int chars, std::string_view text, std::string_view accessibleName)
    : FNoOfChars(chars)
    , FText(text)
    , FAccessibleName(accessibleName)
{
    // A device context of its own: a readout is drawn at every keystroke, and fetching a shared
    // context costs more than the drawing (about 10 µs under Wine, where the drawing takes 2).
    Create(ClassName, 0, WS_CHILD | WS_VISIBLE, L"", place, parent, id, CS_OWNDC);
}

TLCDScreen::~TLCDScreen()
{
    if (FMemory != nullptr) {
        SelectObject(FMemory, FMemoryBitmap);
        DeleteDC(FMemory);
    }
    if (FBitmap != nullptr)
        DeleteObject(FBitmap);
}

void TLCDScreen::SetText(std::string_view text)
{
    const bool changed = text != FText;
    FText.assign(text);
    // Drawn straight onto the screen rather than through a paint message, which costs more than
    // the drawing itself; a hidden readout is drawn when it is shown.
    if (IsWindowVisible(Handle())) {
        const HDC target = GetDC(Handle());
        Paint(target);
        ReleaseDC(Handle(), target);
    }
    if (changed)
        AnnounceValueChange(Handle());
}

void TLCDScreen::SetScale(double scale)
{
    FScale = scale;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TLCDScreen::SetHighContrast(bool highContrast)
{
    if (highContrast == FHighContrast)
        return;
    FHighContrast = highContrast;
    InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TLCDScreen::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC target = BeginPaint(Handle(), &paint);
        Paint(target);
        EndPaint(Handle(), &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // The paint covers every pixel.
        return 1;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT)
            if (const LRESULT answer = ReadoutObject(Handle(), wParam, FAccessibleName); answer != 0)
                return answer;
        return TWindow::WndProc(message, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(FText.size());
    case WM_GETTEXT: {
        // Readout texts are digits, blanks and minus signs, so each byte is one character.
        auto* const buffer = reinterpret_cast<wchar_t*>(lParam);
        const std::size_t room = static_cast<std::size_t>(wParam);
        if (buffer == nullptr || room == 0)
            return 0;
        const std::size_t count = std::min(FText.size(), room - 1);
        std::transform(FText.begin(), FText.begin() + static_cast<std::ptrdiff_t>(count), buffer,
            [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
        buffer[count] = L'\0';
        return static_cast<LRESULT>(count);
    }
    default:
        return TWindow::WndProc(message, wParam, lParam);
    }
}

void TLCDScreen::Paint(HDC target)
{
    RECT client;
    GetClientRect(Handle(), &client);
    const SIZE size{client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0)
        return;
    if (FMemory == nullptr) {
        FMemory = CreateCompatibleDC(target);
        if (FMemory == nullptr)
            return;
        FMemoryBitmap = GetCurrentObject(FMemory, OBJ_BITMAP);
    }
    if (FBitmap == nullptr || size.cx != FBitmapSize.cx || size.cy != FBitmapSize.cy) {
        SelectObject(FMemory, FMemoryBitmap);
        if (FBitmap != nullptr)
            DeleteObject(FBitmap);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = -size.cy; // top row first, as the pixel buffer is laid out
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        FBitmap = CreateDIBSection(target, &info, DIB_RGB_COLORS, &FBits, nullptr, 0);
        FBitmapSize = FBitmap != nullptr ? size : SIZE{};
        if (FBitmap == nullptr)
            return;
        SelectObject(FMemory, FBitmap);
    }
    GdiFlush();
    // A 32-bit DIB row is a whole number of pixels, so the stride is the width.
    const TReadoutColours colours = ReadoutColoursIn(Pixel(COLOR_BTNFACE), Pixel(COLOR_BTNSHADOW),
        Pixel(COLOR_BTNHIGHLIGHT), Pixel(COLOR_BTNTEXT), FHighContrast);
    PaintReadout(
        {static_cast<std::uint32_t*>(FBits), size.cx, size.cy, size.cx}, FText, FNoOfChars, colours, FScale);
    BitBlt(target, 0, 0, size.cx, size.cy, FMemory, 0, 0, SRCCOPY);
}

} // namespace velmora
