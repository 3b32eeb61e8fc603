// The up-down control made, given its range and sized.
#include "UpDown.h"

#include "Design.h"

#include <commctrl.h>

namespace velmora {

std::unique_ptr<TNamedControl> MakeUpDown(HWND parent, int id, RECT place, std::string_view name)
{
    const HWND upDown = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, place.left, place.top,
        place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (upDown == nullptr)
        return nullptr;
    PlaceUpDown(upDown, place);
    SendMessageW(upDown, UDM_SETRANGE32, design::FirstChannel, design::LastChannel);
    SendMessageW(upDown, UDM_SETPOS32, 0, design::StartChannel);
    // The arrows have no text of their own to name them to screen readers.
    return std::make_unique<TNamedUpDown>(upDown, name, design::ChannelUpName, design::ChannelDownName);
}

void PlaceUpDown(HWND upDown, RECT place)
{
    // Made with its size, it may keep one of its own (Wine's does); a resize afterwards holds.
    SetWindowPos(upDown, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace velmora
