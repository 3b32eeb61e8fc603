// The number field's paste and the message field's text drop.
#include "Edit.h"

#include "Clipboard.h"
#include "Design.h"
#include "FormEvents.h"
#include "Look.h"

#include <cmath>
#include <string>

namespace velmora {

LRESULT TNumberEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PASTE)
        return TNamedControl::WndProc(message, wParam, lParam);
    // A clipboard without text, such as one holding a picture, changes nothing, as with the system's
    // own paste.
    const std::optional<std::wstring> pasted = ClipboardText(Handle());
    if (!pasted)
        return 0;
    // The field would cut the replacement to its length limit in UTF-16 units, even between the two
    // halves of a character; it gets no more than the room the limit leaves, in whole characters.
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto limit = static_cast<std::size_t>(SendMessageW(Handle(), EM_GETLIMITTEXT, 0, 0));
    const std::size_t kept = static_cast<std::size_t>(GetWindowTextLengthW(Handle())) - (end - start);
    const std::u16string all(pasted->begin(), pasted->end());
    const std::u16string_view line = PastedLine(all, limit > kept ? limit - kept : 0);
    const std::wstring replacement(line.begin(), line.end());
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
    return 0;
}

void TMessageEdit::SetTextDrop(int pixels)
{
    if (pixels == FTextDrop)
        return;
    FTextDrop = pixels;
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT TMessageEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        const LRESULT result = TNamedControl::WndProc(message, wParam, lParam);
        // The first rectangle is the client area either way, in the one form and the other.
        auto* const client = reinterpret_cast<RECT*>(lParam);
        client->top = std::min(client->top + FTextDrop, client->bottom);
        return result;
    }
    case WM_NCPAINT: {
        const LRESULT result = TNamedControl::WndProc(message, wParam, lParam);
        if (FTextDrop > 0) {
            // The strip between the border and the client area, in window coordinates.
            RECT frame;
            GetWindowRect(Handle(), &frame);
            POINT client{0, 0};
            ClientToScreen(Handle(), &client);
            RECT inside;
            GetClientRect(Handle(), &inside);
            const int left = client.x - frame.left;
            const int top = client.y - frame.top;
            const RECT strip{left, top - FTextDrop, left + inside.right, top};
            const HDC target = GetWindowDC(Handle());
            FillRect(target, &strip, GetSysColorBrush(COLOR_WINDOW));
            ReleaseDC(Handle(), target);
        }
        return result;
    }
    default:
        return TNamedControl::WndProc(message, wParam, lParam);
    }
}

int MessageTextDrop(int dpi, HFONT font)
{
    if (dpi == DesignDpi)
        return 0;
    const auto lineHeight = [](HFONT of) {
        const HDC screen = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(screen, of);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
        return static_cast<int>(metrics.tmHeight);
    };
    // The line's middle below the field's, from the top of the field's border.
    const auto offset
        = [](int fieldHeight, int edge, int line) { return edge + line / 2.0 - fieldHeight / 2.0; };
    const design::TRect field = design::DesignOf(design::EditD10).Rect;
    const HFONT designFont = MakeFont(design::FontFor(design::TFontRole::Message), DesignDpi, false);
    const double designOffset
        = offset(field.Height, GetSystemMetricsForDpi(SM_CYEDGE, DesignDpi), lineHeight(designFont));
    DeleteObject(designFont);
    const double scaledOffset = offset(Scaled(field.Height, dpi),
        GetSystemMetricsForDpi(SM_CYEDGE, static_cast<UINT>(dpi)), lineHeight(font));
    return std::max(0, static_cast<int>(std::lround(designOffset * dpi / DesignDpi - scaledOffset)));
}

} // namespace velmora
