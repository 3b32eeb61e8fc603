// The fonts, the fitted captions, the icons and the system's colours.
#include "Look.h"

#include "InkMeter.h"
#include "Window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace velmora {

namespace {

using design::TControlDesign;
using design::TControlKind;

constexpr std::size_t LinkFont = design::Fonts.size();

// The program's icon in its own resources, as the executable's resource script names it.
constexpr wchar_t ProgramIconName[] = L"IDI_ICON1";

constexpr int LargestFontHeight = [] {
    int largest = 0;
    for (const design::TFontDesign& font : design::Fonts)
        largest = std::max(largest, font.PixelHeight);
    return largest;
}();

bool UsesFont(const TControlDesign& control)
{
    // The readouts and the copy button draw dots and a picture, never text.
    return control.Kind != TControlKind::Readout && control.Kind != TControlKind::CopyButton;
}

// The width a caption's box needs for all of its drawn text. A left-aligned caption is drawn from the
// box's left edge on, and the link ends where its drawing does, so that its underline and its clicks
// end with the words. A centred one is placed by the measured extent, which may be wider or narrower
// than the drawing: the box must hold both.
int NeededWidth(const TControlDesign& control, const TInk& ink)
{
    if (control.Align == design::TAlign::Centre)
        return std::max(ink.Advance, 2 * ink.Right - ink.Advance);
    return ink.Right;
}

} // namespace

RECT ScaledRect(const design::TRect& rect, int dpi)
{
    const int left = Scaled(rect.X, dpi);
    const int top = Scaled(rect.Y, dpi);
    return {left, top, left + Scaled(rect.Width, dpi), top + Scaled(rect.Height, dpi)};
}

HFONT MakeFontOfHeight(const design::TFontDesign& look, int pixels, bool underline)
{
    return CreateFontW(-pixels, 0, 0, 0, look.Bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, Widen(look.Family).c_str());
}

HFONT MakeFont(const design::TFontDesign& look, int dpi, bool underline)
{
    return MakeFontOfHeight(look, Scaled(look.PixelHeight, dpi), underline);
}

bool SystemHighContrastOn()
{
    HIGHCONTRASTW scheme{};
    scheme.cbSize = sizeof scheme;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof scheme, &scheme, 0) != FALSE
        && (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TScheme SystemScheme(bool highContrast)
{
    return {ToRgb(GetSysColor(COLOR_BTNFACE)), ToRgb(GetSysColor(COLOR_BTNTEXT)),
        ToRgb(GetSysColor(COLOR_HOTLIGHT)), highContrast};
}

HICON LoadProgramIcon(int metric, int dpi)
{
    const int side = GetSystemMetricsForDpi(metric, static_cast<UINT>(dpi));
    HICON icon = nullptr;
    if (FAILED(LoadIconWithScaleDown(GetModuleHandleW(nullptr), ProgramIconName, side, side, &icon)))
        return nullptr;
    return icon;
}

TProgramIcons::~TProgramIcons()
{
    for (const HICON icon : FIcons)
        DestroyIcon(icon);
}

HICON LoadClassIcon(int metric)
{
    return LoadProgramIcon(metric, static_cast<int>(GetDpiForSystem()));
}

void TProgramIcons::Apply(HWND form, int dpi)
{
    // Each icon set on a window costs Wine a conversion of both and a trip to the X server; the
    // class's icons serve a window at the system's dpi, and one that has set its own keeps them.
    if (dpi == static_cast<int>(GetDpiForSystem()) && FIcons[0] == nullptr)
        return;
    constexpr std::array<std::pair<WPARAM, int>, 2> kinds{{{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const HICON previous = std::exchange(FIcons[i], LoadProgramIcon(kinds[i].second, dpi));
        SendMessageW(form, WM_SETICON, kinds[i].first, reinterpret_cast<LPARAM>(FIcons[i]));
        if (previous != nullptr)
            DestroyIcon(previous);
    }
}

TLook::TLook(int dpi)
    : FDpi(dpi)
{
    for (std::size_t role = 0; role < design::Fonts.size(); ++role)
        FFonts[role] = MakeFont(design::Fonts[role], dpi, false);
    FFonts[LinkFont] = MakeFont(design::FontFor(design::TFontRole::Default), dpi, true);
}

TLook::~TLook()
{
    for (const HFONT font : FFonts)
        DeleteObject(font);
    for (const HFONT font : FCaptionFonts)
        DeleteObject(font);
}

HFONT TLook::FontOf(const TControlDesign& control) const
{
    if (!UsesFont(control))
        return nullptr;
    if (const HFONT smaller = FCaptionFonts[static_cast<std::size_t>(control.Id)])
        return smaller;
    return control.Kind == TControlKind::Link ? FFonts[LinkFont]
                                              : FFonts[static_cast<std::size_t>(control.Font)];
}

TInkMeter TLook::MakeInkMeter() const
{
    return {Scaled(2 * design::ClientWidth, FDpi), Scaled(4 * LargestFontHeight, FDpi)};
}

TInk TLook::InkInDesignFont(const TControlDesign& control, TInkMeter& meter)
{
    const auto measured = std::find_if(FMeasured.begin(), FMeasured.end(),
        [&control](const TMeasured& m) { return m.Font == control.Font && m.Text == control.Text; });
    if (measured != FMeasured.end())
        return measured->Ink;
    const TInk ink = meter.Measure(FFonts[static_cast<std::size_t>(control.Font)], Widen(control.Text));
    FMeasured.push_back({control.Font, control.Text, ink});
    return ink;
}

RECT TLook::PlaceOf(const TControlDesign& control, TInkMeter& meter, TPlacedInks& placed)
{
    const RECT place = ScaledRect(control.Rect, FDpi);
    if (!design::IsCaption(control))
        return place;
    // The link is measured without its underline, which runs as far as the extent.
    const bool link = control.Kind == TControlKind::Link;
    const design::TFontDesign& look = design::FontFor(link ? design::TFontRole::Default : control.Font);
    const std::wstring text = Widen(control.Text);
    const int designPixels = Scaled(look.PixelHeight, FDpi);
    const double scale = static_cast<double>(FDpi) / DesignDpi;
    const design::TRect room = CaptionRoomAt(control.Id, scale, placed);
    TInk ink{};
    // A clear pixel between the drawing and what lies beside it.
    constexpr int Clear = 1;
    const TCaptionFit fit
        = FitCaptionIn({place.left, place.top, place.right - place.left, place.bottom - place.top},
            control.Align, room, designPixels, Clear, [&](int pixels) {
                if (pixels == designPixels) {
                    ink = InkInDesignFont(control, meter);
                } else {
                    const HFONT plain = MakeFontOfHeight(look, pixels, false);
                    ink = meter.Measure(plain, text);
                    DeleteObject(plain);
                }
                // The static control draws from the box's top and clips at its bottom: the drawn line
                // must end inside it.
                return TCaptionText{NeededWidth(control, ink), ink.Bottom};
            });
    HFONT& smaller = FCaptionFonts[static_cast<std::size_t>(control.Id)];
    DeleteObject(smaller);
    smaller = fit.Pixels != designPixels ? MakeFontOfHeight(look, fit.Pixels, link) : nullptr;
    // The drawing starts where the control puts the measured extent: a centred one in the middle.
    const int origin
        = fit.Box.X + (control.Align == design::TAlign::Centre ? (fit.Box.Width - ink.Advance) / 2 : 0);
    placed[static_cast<std::size_t>(control.Id)] = TInkSpan{origin, origin + ink.Right};
    if (link)
        return {place.left, place.top, place.left + NeededWidth(control, ink), place.bottom};
    return {fit.Box.X, fit.Box.Y, fit.Box.X + fit.Box.Width, fit.Box.Y + fit.Box.Height};
}

} // namespace velmora
