// Velmora's one window on the Win32 API: the number field, the LCD readouts, the drum channel and the
// copy button.
#pragma once

#include "Design.h"
#include "FormEvents.h"
#include "Window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace velmora {

class TAnnouncer;
class TInkMeter;
class TLCDScreen;

// Whether the system's high-contrast scheme is on.
using THighContrastOn = bool (*)();
bool SystemHighContrastOn();

// Control ids stay clear of IDOK and IDCANCEL, which the dialog keys send to the window.
inline constexpr int FirstControlId = 100;

// The id of the design's control; tools that read the window from outside find controls by it.
constexpr int ControlId(design::TControlId id)
{
    return FirstControlId + static_cast<int>(id);
}

class TFormMain : public TWindow {
public:
    // Creates the window, hidden; `openAddress` opens the maker's web address when the link is clicked.
    // `highContrastOn` tells whether a high-contrast scheme is on, which some colours follow.
    // Where the system cannot make the window or any of its controls, Handle() is null.
    explicit TFormMain(TOpenAddress openAddress, THighContrastOn highContrastOn = &SystemHighContrastOn);
    ~TFormMain() override;

    void Show();

    // The control of the design with this name.
    HWND Control(design::TControlId id) const { return FControls[static_cast<std::size_t>(id)]; }
    TLCDScreen& Readout(design::TControlId id) const;

    // Places, sizes and fonts for a screen of `dpi` dots per inch: the design's at 96. The window
    // keeps its top-left corner.
    void ApplyDpi(int dpi);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void EditNrChange();
    void UDChClick();
    void SpeedButton1Click();
    void TxtCopyrightClick();

    TFormAnswer CurrentAnswer() const;
    void ShowView(bool drumView);
    // The live region says `sentence`, UTF-8; an empty one says nothing.
    void Announce(std::string_view sentence);
    // Colours for the scheme in use: the link, the copy picture and the readouts' lit dots.
    void FollowColourScheme();

    // The window's icons, big and small, at their sizes for `dpi`.
    void SetIcons(int dpi);
    void MakeFonts(int dpi);
    HFONT FontOf(const design::TControlDesign& control) const;
    // Where a control goes at `dpi` in its parent's client area. A caption grows its box for all of its
    // drawn text, within the room it has, and takes a smaller font where even that room is too small.
    RECT PlaceOf(const design::TControlDesign& control, int dpi, TInkMeter& meter);
    void ScaleOwnControls(int dpi);
    // The controls' places, sizes and fonts at `dpi`, the frame left as it is.
    void LayOut(int dpi);
    // The frame's size that holds the design's client area at `dpi`.
    static SIZE FrameSize(int dpi);
    // Sizes the frame so that the client area has the design's size at `dpi`, at the same top-left.
    void SizeClientArea(int dpi);
    // Moves and sizes the frame to `frame` at once; should the system's frame differ from the one
    // asked for, the size is then mended so that the client area has the design's size at `dpi`.
    void PlaceFrame(int dpi, const RECT& frame);
    void OnCommand(int id, int code);
    LRESULT OnColourStatic(HDC target, HWND control);

    std::array<HWND, design::ControlCount> FControls{};
    // The controls that are windows of our own classes.
    std::vector<std::unique_ptr<TWindow>> FOwnControls;
    // Indexed by design::TFontRole, then the link's underlined font last.
    std::array<HFONT, design::Fonts.size() + 1> FFonts{};
    // By control: the smaller font of a caption that its design font would not fit, or null.
    std::array<HFONT, design::ControlCount> FCaptionFonts{};
    // The big and the small icon.
    std::array<HICON, 2> FIcons{};
    // The control that gets the keyboard focus when the window is activated again.
    HWND FFocus = nullptr;

    // Made for the first announcement, once a screen reader has asked for the window's objects.
    std::unique_ptr<TAnnouncer> FAnnouncer;

    TOpenAddress FOpenAddress;
    THighContrastOn FHighContrastOn;
    bool FHighContrast = false;
    std::int32_t FDrumChannel = 0;
};

} // namespace velmora
