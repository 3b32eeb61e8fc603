// Opening the clipboard with a deadline, and the text in and out of it.
#include "Clipboard.h"

#include <cwchar>

namespace velmora {

namespace {

// Opens the clipboard for `owner`. Another program, a clipboard manager or viewer, may hold it open
// for a moment, as Wine's own does while it takes in another X client's selection: a copy or paste
// then waits for it briefly rather than come to nothing. The wait is bounded by time, not by a count
// of pauses: on Windows each pause lasts a whole timer tick of about 15.6 ms.
bool OpenClipboardPatiently(HWND owner)
{
    constexpr ULONGLONG PatienceMs = 100;
    constexpr DWORD PauseMs = 5;
    const ULONGLONG deadline = GetTickCount64() + PatienceMs;
    while (!OpenClipboard(owner)) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(PauseMs);
    }
    return true;
}

} // namespace

bool PutOnClipboard(HWND owner, std::wstring_view text)
{
    if (text.empty())
        return true;
    if (!OpenClipboardPatiently(owner))
        return false;
    EmptyClipboard();
    if (const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* const copy = static_cast<wchar_t*>(GlobalLock(block));
        text.copy(copy, text.size());
        copy[text.size()] = L'\0';
        GlobalUnlock(block);
        // The clipboard owns the block once it takes it.
        if (SetClipboardData(CF_UNICODETEXT, block) == nullptr)
            GlobalFree(block);
    }
    CloseClipboard();
    return true;
}

std::optional<std::wstring> ClipboardText(HWND owner)
{
    if (!OpenClipboardPatiently(owner))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Bounded by the block's size, in case the clipboard holds text without its terminator.
            text.emplace(characters, wcsnlen(characters, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace velmora
