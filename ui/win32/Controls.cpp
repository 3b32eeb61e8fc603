// The controls made, laid out at a scale and coloured for a scheme.
#include "Controls.h"

#include "Edit.h"
#include "GroupBox.h"
#include "InkMeter.h"
#include "LCDScreen.h"
#include "LinkLabel.h"
#include "Look.h"
#include "SpeedButton.h"
#include "UpDown.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace velmora {

using design::TControlDesign;
using design::TControlKind;

TControls::TControls() = default;
TControls::~TControls() = default;

bool TControls::Make(HWND form, TLook& look)
{
    TInkMeter meter = look.MakeInkMeter();
    TPlacedInks placed{};
    for (const TControlDesign& control : design::Controls) {
        const HWND parent = control.Parent == design::Window ? form : Handle(control.Parent);
        // The place first: a caption may need a smaller font to fit it.
        const RECT place = look.PlaceOf(control, meter, placed);
        const HWND window = MakeOne(control, place, parent, form);
        if (window == nullptr)
            return false;
        FHandles[static_cast<std::size_t>(control.Id)] = window;
        if (const HFONT font = look.FontOf(control))
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    if (look.Dpi() != DesignDpi)
        Scale(look);
    return true;
}

void TControls::LayOut(TLook& look)
{
    TInkMeter meter = look.MakeInkMeter();
    TPlacedInks placed{};
    for (const TControlDesign& control : design::Controls) {
        const HWND window = Handle(control.Id);
        const RECT place = look.PlaceOf(control, meter, placed);
        if (const HFONT font = look.FontOf(control))
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
            place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Scale(look);
}

void TControls::Scale(const TLook& look)
{
    const double scale = static_cast<double>(look.Dpi()) / DesignDpi;
    for (TLCDScreen* const readout : FReadouts) {
        if (readout != nullptr)
            readout->SetScale(scale);
    }
    FCopyButton->SetScale(scale);
    FMessage->SetTextDrop(MessageTextDrop(look.Dpi(), look.FontOf(design::DesignOf(design::EditD10))));
}

void TControls::FollowScheme(const TScheme& scheme, bool highContrastChanged)
{
    FLink->FollowScheme(scheme);
    FCopyButton->FollowScheme(scheme);
    for (TLCDScreen* const readout : FReadouts) {
        if (readout != nullptr)
            readout->SetHighContrast(scheme.HighContrast);
    }
    if (highContrastChanged) {
        for (TGroupBox* const group : FGroups)
            group->SetHighContrast(scheme.HighContrast);
    }
}

void TControls::TellColourChange() const
{
    for (const HWND control : FHandles)
        SendMessageW(control, WM_SYSCOLORCHANGE, 0, 0);
}

HWND TControls::MakeOne(const TControlDesign& control, RECT place, HWND parent, HWND form)
{
    const std::wstring text = Widen(control.Text);
    const int id = ControlId(control.Id);
    // The drum-set view is hidden at start: its group is made hidden, and its controls with it, so
    // that nothing of it is drawn or laid out on screen before it is first shown.
    const DWORD shown = control.Id == design::GroupDrum ? 0 : WS_VISIBLE;
    const auto system = [&](const wchar_t* className, DWORD style, DWORD exStyle = 0) {
        return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | shown | style, place.left,
            place.top, place.right - place.left, place.bottom - place.top, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    };
    // The window owns the control's object; the caller keeps a typed pointer where it needs one.
    const auto keep = [this](auto made) {
        auto* const kept = made.get();
        FOwn.push_back(std::move(made));
        return kept;
    };
    switch (control.Kind) {
    case TControlKind::Label:
        // On one line: a caption that does not fit grows its box instead of wrapping.
        return system(WC_STATICW,
            SS_NOPREFIX | (control.Align == design::TAlign::Centre ? SS_CENTER : SS_LEFTNOWORDWRAP));
    case TControlKind::Link:
        // SS_NOTIFY lets the mouse reach it.
        FLink
            = keep(std::make_unique<TLink>(system(WC_STATICW, SS_NOPREFIX | SS_LEFTNOWORDWRAP | SS_NOTIFY)));
        return FLink->Handle();
    case TControlKind::Edit: {
        // Screen readers would call a field after the label before it, which says something else here.
        const HWND edit = system(WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
        if (control.Id == design::EditNr)
            return keep(std::make_unique<TNumberEdit>(edit, control.AccessibleName))->Handle();
        FMessage = keep(std::make_unique<TMessageEdit>(edit, control.AccessibleName));
        return FMessage->Handle();
    }
    case TControlKind::Group: {
        TGroupBox* const group = keep(std::make_unique<TGroupBox>(
            system(WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT), form));
        FGroups.push_back(group);
        return group->Handle();
    }
    case TControlKind::Readout: {
        TLCDScreen* const readout = keep(std::make_unique<TLCDScreen>(
            parent, id, place, control.Chars, control.Text, control.AccessibleName));
        FReadouts[static_cast<std::size_t>(control.Id)] = readout;
        return readout->Handle();
    }
    case TControlKind::CopyButton:
        FCopyButton = keep(std::make_unique<TSpeedButton>(parent, id, place, Widen(control.AccessibleName)));
        return FCopyButton->Handle();
    case TControlKind::UpDown:
        if (std::unique_ptr<TNamedControl> upDown = MakeUpDown(parent, id, place, control.AccessibleName))
            return keep(std::move(upDown))->Handle();
        return nullptr;
    }
    return nullptr;
}

} // namespace velmora
