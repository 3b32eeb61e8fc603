// The window's controls, made from the design in its order: the system's own and those of our own
// classes, which it owns, with the typed objects that the window talks to.
#pragma once

#include "Contrast.h"
#include "Design.h"
#include "Window.h"

#include <array>
#include <memory>
#include <vector>

namespace velmora {

class TGroupBox;
class TLCDScreen;
class TLink;
class TLook;
class TMessageEdit;
class TSpeedButton;

// Control ids stay clear of IDOK and IDCANCEL, which the dialog keys send to the window.
inline constexpr int FirstControlId = 100;

// The id of the design's control; tools that read the window from outside find controls by it.
constexpr int ControlId(design::TControlId id)
{
    return FirstControlId + static_cast<int>(id);
}

class TControls {
public:
    TControls();
    ~TControls();
    TControls(const TControls&) = delete;
    TControls& operator=(const TControls&) = delete;

    // Makes every control of the design in `form`, each in its place and font for `look`, so that
    // nothing is laid out twice. False where the system cannot make one; the controls made so far
    // go with the form's window.
    bool Make(HWND form, TLook& look);

    // Every control's place, size and font for `look`, and what depends on its scale.
    void LayOut(TLook& look);

    // What depends on the scale beyond places and fonts: the readouts' dots, the copy picture and
    // the message's text.
    void Scale(const TLook& look);

    // The colours of `scheme` in the controls of our own: the link, the copy picture, the readouts
    // and, where high contrast came or went, the groups. Each repaints only where its colours change.
    void FollowScheme(const TScheme& scheme, bool highContrastChanged);

    // Tells every control that the system's colours changed: the common controls keep the colours
    // they were made with until told.
    void TellColourChange() const;

    HWND Handle(design::TControlId id) const { return FHandles[static_cast<std::size_t>(id)]; }
    TLCDScreen& Readout(design::TControlId id) const { return *FReadouts[static_cast<std::size_t>(id)]; }

private:
    HWND MakeOne(const design::TControlDesign& control, RECT place, HWND parent, HWND form);

    std::array<HWND, design::ControlCount> FHandles{};
    // The controls that are windows of our own classes, and those of them that the window talks to.
    std::vector<std::unique_ptr<TWindow>> FOwn;
    std::array<TLCDScreen*, design::ControlCount> FReadouts{};
    std::vector<TGroupBox*> FGroups;
    TLink* FLink = nullptr;
    TSpeedButton* FCopyButton = nullptr;
    TMessageEdit* FMessage = nullptr;
};

} // namespace velmora
