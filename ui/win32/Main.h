// Velmora's one window on the Win32 API: the number field, the LCD readouts, the drum channel and the
// copy button.
#pragma once

#include "Controls.h"
#include "Design.h"
#include "FormEvents.h"
#include "Look.h"
#include "Window.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace velmora {

class TAnnouncer;

class TFormMain : public TWindow {
public:
    // Creates the window, hidden; `openAddress` opens the maker's web address when the link is clicked.
    // `highContrastOn` tells whether a high-contrast scheme is on, which some colours follow.
    // Where the system cannot make the window or any of its controls, Handle() is null.
    explicit TFormMain(TOpenAddress openAddress, THighContrastOn highContrastOn = &SystemHighContrastOn);
    ~TFormMain() override;

    void Show();

    // The control of the design with this name.
    HWND Control(design::TControlId id) const { return FControls.Handle(id); }
    TLCDScreen& Readout(design::TControlId id) const { return FControls.Readout(id); }

    // Places, sizes and fonts for a screen of `dpi` dots per inch: the design's at 96. The window
    // keeps its top-left corner.
    void ApplyDpi(int dpi);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void EditNrChange();
    void UDChClick();
    void UDChEndClick();
    void SpeedButton1Click();
    void TxtCopyrightClick();

    TFormAnswer CurrentAnswer() const;
    // Shows or hides the groups of one view, without drawing; the area they take in the window.
    RECT SetViewShown(bool drumView, bool shown);
    // Shows the view's groups and draws them, and the `hidden` area of the other view's, once.
    void ShowView(bool drumView, RECT hidden);
    // The live region says `sentence`, UTF-8; an empty one says nothing.
    void Announce(std::string_view sentence);
    // Colours for the scheme in use: the link, the copy picture, the readouts and the groups.
    void FollowColourScheme();
    // The controls' places, sizes and fonts at `dpi`, the frame left as it is.
    void LayOut(int dpi);
    void OnCommand(int id, int code);
    void OnUpDownNotify(const NMHDR& header);
    LRESULT OnColourStatic(HDC target, HWND control);
    LRESULT OnCloseRequest(DWORD deadline);

    TControls FControls;
    std::unique_ptr<TLook> FLook;
    TProgramIcons FIcons;
    // The control that gets the keyboard focus when the window is activated again.
    HWND FFocus = nullptr;

    // Made for the first announcement, once a screen reader has asked for the window's objects.
    std::unique_ptr<TAnnouncer> FAnnouncer;

    // The close message of setup, registered by name; 0 where it could not be.
    UINT FCloseRequest = 0;

    TOpenAddress FOpenAddress;
    THighContrastOn FHighContrastOn;
    bool FHighContrast = false;
    std::int32_t FDrumChannel = 0;
    // The arrow pressed now has met the end and said so.
    bool FEndSaid = false;
};

} // namespace velmora
