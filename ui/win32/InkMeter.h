// Measures text as it is drawn: where a font's drawing runs wider than its measured extent (Wine's
// Tahoma does), a caption sized by the extent alone is cut.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace velmora {

struct TInk {
    int Advance; // the extent that the system measures
    int Right; // one past the rightmost drawn pixel, with the text drawn at 0
    int Bottom; // one past the lowest drawn pixel
};

class TInkMeter {
public:
    // Room for one line of text up to `width` by `height` pixels.
    TInkMeter(int width, int height);
    ~TInkMeter();
    TInkMeter(const TInkMeter&) = delete;
    TInkMeter& operator=(const TInkMeter&) = delete;

    TInk Measure(HFONT font, std::wstring_view text);

private:
    HDC FDc = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FFirstBitmap = nullptr;
    const std::uint32_t* FBits = nullptr;
    int FWidth;
    int FHeight;
};

} // namespace velmora
