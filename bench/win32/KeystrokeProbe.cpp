// A keystroke in the number field until the window has painted everything it changed, in-process,
// beside the same keystroke into a bare edit control: the median and quartiles of each kind over many
// keystrokes, in microseconds.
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

// One keystroke into `edit`, from the key until the window has painted what it changed: what the
// window draws at once and what it leaves to the next paint alike. What was set up before it has
// been painted already, as it has by the time a person presses the key.
double TimeKey(HWND edit, wchar_t key)
{
    DispatchPending();
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    SendMessageW(edit, WM_CHAR, key, 1);
    DispatchPending();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Sets the field's text and then its selection or caret, from `first` to `last`.
void Prepare(HWND edit, const wchar_t* text, int first, int last)
{
    SetWindowTextW(edit, text);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(first), last);
}

void Report(const char* name, std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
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
    const HWND edit = FormMain.Control(velmora::design::EditNr);

    // The floor: the same keystrokes into a bare edit control of the same size and font, below the
    // window.
    RECT place;
    GetWindowRect(edit, &place);
    const HWND bare = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"0",
        WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, place.left, place.top + 300, place.right - place.left,
        place.bottom - place.top, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(bare, WM_SETFONT, SendMessageW(edit, WM_GETFONT, 0, 0), 0);

    // The three kinds take turns, so that whatever else the machine does falls on all of them alike.
    constexpr int Keystrokes = 400;
    std::vector<double> floor;
    std::vector<double> bankView;
    std::vector<double> viewSwitch;
    for (int i = 0; i < Keystrokes; ++i) {
        const auto digit = static_cast<wchar_t>(L'1' + i % 9);
        Prepare(bare, L"42", 0, -1);
        floor.push_back(TimeKey(bare, digit));
        // A digit replacing "42": the bank view stays.
        Prepare(edit, L"42", 0, -1);
        bankView.push_back(TimeKey(edit, digit));
        // A 7 after "11" makes B117, a Backspace after "117" makes 11: each switches the view.
        if (i % 2 == 0) {
            Prepare(edit, L"11", 2, 2);
            viewSwitch.push_back(TimeKey(edit, L'7'));
        } else {
            Prepare(edit, L"117", 3, 3);
            viewSwitch.push_back(TimeKey(edit, L'\b'));
        }
    }
    DestroyWindow(bare);
    Report("bare_edit", floor);
    Report("bank_view", bankView);
    Report("view_switch", viewSwitch);
    return 0;
}
