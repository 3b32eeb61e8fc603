// How the window looks at a dpi and in a colour scheme: the design's fonts, made and freed here, the
// captions fitted to the drawing of those fonts, the program's icons, and the system's colours.
#pragma once

#include "Contrast.h"
#include "Design.h"
#include "FormEvents.h"
#include "InkMeter.h"

#include <windows.h>

#include <array>
#include <string_view>
#include <vector>

namespace velmora {

// The dots per inch that the design's pixels are given at.
inline constexpr int DesignDpi = 96;

// A design length at `dpi`.
inline int Scaled(int value, int dpi)
{
    return MulDiv(value, dpi, DesignDpi);
}

// A design rectangle at `dpi`.
RECT ScaledRect(const design::TRect& rect, int dpi);

// `pixels` is the character height, without the internal leading.
HFONT MakeFontOfHeight(const design::TFontDesign& look, int pixels, bool underline);
HFONT MakeFont(const design::TFontDesign& look, int dpi, bool underline);

// Whether the system's high-contrast scheme is on.
using THighContrastOn = bool (*)();
bool SystemHighContrastOn();

// The system's colours of the window's face, its text and its links.
TScheme SystemScheme(bool highContrast);

// The program's icon at the size that the system metric asks for at `dpi`, drawn for that size (or
// scaled down from a larger one), never stretched up; the caller destroys it.
HICON LoadProgramIcon(int metric, int dpi);

// The program's icon for the window class, at the system's dpi.
HICON LoadClassIcon(int metric);

// The program's icons, big and small, for the taskbar and Alt+Tab, where the window's dpi is not the
// system's that the window class's icons were made for; freed with it.
class TProgramIcons {
public:
    TProgramIcons() = default;
    ~TProgramIcons();
    TProgramIcons(const TProgramIcons&) = delete;
    TProgramIcons& operator=(const TProgramIcons&) = delete;

    // Gives `form` the icons at their sizes for `dpi`, where it needs its own.
    void Apply(HWND form, int dpi);

private:
    std::array<HICON, 2> FIcons{};
};

// The design's fonts at one dpi, and the smaller fonts of the captions that would not fit their room
// in them; all freed with it.
class TLook {
public:
    explicit TLook(int dpi);
    ~TLook();
    TLook(const TLook&) = delete;
    TLook& operator=(const TLook&) = delete;

    int Dpi() const { return FDpi; }

    // The font that `control` is drawn in, or null for the controls that draw no text.
    HFONT FontOf(const design::TControlDesign& control) const;

    // Where `control` goes in its parent's client area. A caption grows its box for all of its drawn
    // text, within its room, and takes a smaller font where even that room is too small; `placed`
    // gathers the captions' inks, in the order they are placed, so that neighbours keep apart.
    RECT PlaceOf(const design::TControlDesign& control, TInkMeter& meter, TPlacedInks& placed);

    // Room for measuring one line of the largest text at this dpi.
    TInkMeter MakeInkMeter() const;

private:
    // The ink of a caption's text in its design font at this dpi, measured once.
    TInk InkInDesignFont(const design::TControlDesign& control, TInkMeter& meter);

    int FDpi;
    // Indexed by design::TFontRole, then the link's underlined font last.
    std::array<HFONT, design::Fonts.size() + 1> FFonts{};
    // By control: the smaller font of a caption that its design font would not fit, or null.
    std::array<HFONT, design::ControlCount> FCaptionFonts{};
    // The captions' texts measured in the design's fonts: two views share some captions.
    struct TMeasured {
        design::TFontRole Font;
        std::string_view Text;
        TInk Ink;
    };
    std::vector<TMeasured> FMeasured;
};

} // namespace velmora
