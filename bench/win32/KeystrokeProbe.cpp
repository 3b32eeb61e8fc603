// A keystroke in the number field until the window has painted everything it changed, in-process:
// the median and quartiles over many keystrokes, in microseconds.
#include "Main.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Dispatches every message waiting for the thread's windows, the paints that are due last among them.
void DispatchPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// Times `count` keystrokes, each after `prepare` has set the field up, from the key until the
// window has painted what it changed: what the window draws at once and what it leaves to the next
// paint alike.
template <typename Prepare> std::vector<double> TimeKeys(HWND edit, int count, Prepare prepare)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> micros;
    for (int i = 0; i < count; ++i) {
        const wchar_t key = prepare(i);
        // Whatever `prepare` left to paint is not the keystroke's.
        DispatchPending();
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        SendMessageW(edit, WM_CHAR, key, 1);
        DispatchPending();
        QueryPerformanceCounter(&end);
        micros.push_back(static_cast<double>(end.QuadPart - start.QuadPart) * 1e6
            / static_cast<double>(frequency.QuadPart));
    }
    std::sort(micros.begin(), micros.end());
    return micros;
}

void Report(const char* name, const std::vector<double>& sorted)
{
    const auto at = [&sorted](double share) {
        return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    std::printf("%s %.1f %.1f %.1f\n", name, at(0.5), at(0.25), at(0.75));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const INITCOMMONCONTROLSEX controls{
        sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    velmora::TFormMain FormMain([](const std::string&) { return false; });
    FormMain.Show();

    // The floor: the same keystrokes into a bare edit control of the same size and font.
    RECT place;
    GetWindowRect(FormMain.Control(velmora::design::EditNr), &place);
    const HWND bare = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"0",
        WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, place.left, place.top + 300, place.right - place.left,
        place.bottom - place.top, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(
        bare, WM_SETFONT, SendMessageW(FormMain.Control(velmora::design::EditNr), WM_GETFONT, 0, 0), 0);
    Report("bare_edit", TimeKeys(bare, 400, [bare](int i) {
        SendMessageW(bare, EM_SETSEL, 0, -1);
        return static_cast<wchar_t>(L'1' + i % 9);
    }));
    DestroyWindow(bare);

    const HWND edit = FormMain.Control(velmora::design::EditNr);
    constexpr int Keystrokes = 400;
    // A digit replacing the whole field: the bank view stays.
    Report("bank_view", TimeKeys(edit, Keystrokes, [edit](int i) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return static_cast<wchar_t>(L'1' + i % 9);
    }));
    // "11" and a 7 after it make B117, a Backspace makes 11 again: every keystroke switches the view.
    SetWindowTextW(edit, L"11");
    SendMessageW(edit, EM_SETSEL, 2, 2);
    Report("view_switch", TimeKeys(edit, Keystrokes, [](int i) { return i % 2 == 0 ? L'7' : L'\b'; }));
    return 0;
}
