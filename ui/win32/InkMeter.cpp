// Text drawn once into a memory bitmap, black on white, and the drawn pixels found.
#include "InkMeter.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

// When the context or the bitmap cannot be made, FBits stays null, and Measure then answers from
// the extent alone.
TInkMeter::TInkMeter(int width, int height)
    : FWidth(width)
    , FHeight(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    FDc = CreateCompatibleDC(nullptr);
    FBitmap = CreateDIBSection(FDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (FDc == nullptr || FBitmap == nullptr)
        return;
    FBits = static_cast<const std::uint32_t*>(bits);
    FFirstBitmap = SelectObject(FDc, FBitmap);
    SetBkMode(FDc, TRANSPARENT);
    SetTextColor(FDc, RGB(0, 0, 0));
}

TInkMeter::~TInkMeter()
{
    // GDI does not delete a bitmap that is still selected into a context, so the first one goes
    // back in before FBitmap is freed.
    if (FFirstBitmap != nullptr)
        SelectObject(FDc, FFirstBitmap);
    if (FBitmap != nullptr)
        DeleteObject(FBitmap);
    if (FDc != nullptr)
        DeleteDC(FDc);
}

TInk TInkMeter::Measure(HFONT font, std::wstring_view text)
{
    const HGDIOBJ previous = SelectObject(FDc, font);
    const int length = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32W(FDc, text.data(), length, &extent);
    // Without a bitmap this stands: Right equals the advance and Bottom is 0.
    TInk ink{extent.cx, extent.cx, 0};
    if (FBits != nullptr) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(FDc, &metrics);
        // The drawing may run past the extent by up to a character.
        const int width = std::min(FWidth, static_cast<int>(extent.cx + metrics.tmMaxCharWidth));
        const int height = std::min(FHeight, static_cast<int>(metrics.tmHeight));
        // Wipes what an earlier call drew, but only in the part scanned below.
        PatBlt(FDc, 0, 0, width, height, WHITENESS);
        TextOutW(FDc, 0, 0, text.data(), length);
        // GDI may batch its drawing, so it must finish before the pixels are read directly.
        GdiFlush();
        ink.Right = 0;
        // Columns are searched from the right, and 0 means none found yet: a rightmost inked pixel
        // at x = 41 gives 42, and blank text leaves 0.
        for (int x = width - 1; x >= 0 && ink.Right == 0; --x) {
            for (int y = 0; y < height; ++y) {
                // The top byte holds no colour and is masked off; a pixel even slightly off white,
                // as smoothed edges are, counts as ink.
                if ((FBits[static_cast<std::ptrdiff_t>(y) * FWidth + x] & 0xFFFFFF) != 0xFFFFFF) {
                    ink.Right = x + 1;
                    break;
                }
            }
        }
        const auto inked = [this, width](int y) {
            const std::uint32_t* const row = FBits + static_cast<std::ptrdiff_t>(y) * FWidth;
            return std::any_of(
                row, row + width, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; });
        };
        for (int y = height - 1; y >= 0 && ink.Bottom == 0; --y) {
            if (inked(y))
                ink.Bottom = y + 1;
        }
    }
    // The caller owns the font and may delete it as soon as this returns, so it must not stay
    // selected.
    SelectObject(FDc, previous);
    return ink;
}

} // namespace velmora
