// A keystroke in the number field until the window has painted everything it changed, in-process,
// beside the same keystroke into a bare edit control, and a view switch beside the same switch in the
// plainest window of the system's own controls: every keystroke's time in microseconds, a record of
// each kind a line, for bench/report.py to reckon.
#include "FormEvents.h"
#include "Main.h"

#include <commctrl.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using velmora::design::TControlId;
using velmora::design::TControlKind;

// The plainest window that switches the same two views: the design's controls made as the system's
// own (statics for the captions and the readouts, group boxes, edit controls, a push button and an
// up-down), each group the parent of its controls, and a number field whose change shows one view's
// groups and hides the other's with ShowWindow. It is what a view switch costs the system itself.
class TPlainViews {
public:
    TPlainViews(int left, int top, HFONT font)
    {
        const WNDCLASSEXW windowClass{sizeof windowClass, 0, &Proc, 0, 0, GetModuleHandleW(nullptr), nullptr,
            LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE), nullptr, L"VelmoraPlainViews",
            nullptr};
        RegisterClassExW(&windowClass);
        FWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, left, top,
            velmora::design::ClientWidth, velmora::design::ClientHeight, nullptr, nullptr, nullptr, this);
        for (const velmora::design::TControlDesign& control : velmora::design::Controls) {
            const HWND parent = control.Parent == TControlId::Window ? FWindow : Handle(control.Parent);
            const DWORD shown = control.Id == TControlId::GroupDrum ? 0 : WS_VISIBLE;
            const auto [className, style, exStyle] = SystemControl(control.Kind);
            const HWND window = CreateWindowExW(exStyle, className, velmora::Widen(control.Text).c_str(),
                WS_CHILD | shown | style, control.Rect.X, control.Rect.Y, control.Rect.Width,
                control.Rect.Height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id) + 1),
                nullptr, nullptr);
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            FHandles[static_cast<std::size_t>(control.Id)] = window;
        }
        // Shown without taking the keyboard from the bare edit control, which keeps its caret as the
        // field that takes a keystroke does.
        ShowWindow(FWindow, SW_SHOWNOACTIVATE);
    }
    TPlainViews(const TPlainViews&) = delete;
    TPlainViews& operator=(const TPlainViews&) = delete;
    ~TPlainViews() { DestroyWindow(FWindow); }

    HWND Handle(TControlId id) const { return FHandles[static_cast<std::size_t>(id)]; }

private:
    struct TSystemControl {
        const wchar_t* ClassName;
        DWORD Style;
        DWORD ExStyle;
    };

    static TSystemControl SystemControl(TControlKind kind)
    {
        switch (kind) {
        case TControlKind::Edit:
            return {WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case TControlKind::Group:
            return {WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
        case TControlKind::Readout:
            return {WC_STATICW, SS_SUNKEN, 0};
        case TControlKind::CopyButton:
            return {WC_BUTTONW, BS_PUSHBUTTON, 0};
        case TControlKind::UpDown:
            return {UPDOWN_CLASSW, UDS_ARROWKEYS, 0};
        case TControlKind::Label:
        case TControlKind::Link:
            break;
        }
        return {WC_STATICW, SS_LEFTNOWORDWRAP, 0};
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* const views = reinterpret_cast<TPlainViews*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && views != nullptr
            && reinterpret_cast<HWND>(lParam) == views->Handle(TControlId::EditNr))
            views->NumberChange();
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // The same conversion as Velmora's, so that the two differ only in how they show the view.
    void NumberChange()
    {
        const std::wstring text = velmora::WindowText(Handle(TControlId::EditNr));
        const velmora::TFormAnswer answer = velmora::AnswerEntry(
            velmora::ToLatin1(std::u16string(text.begin(), text.end())), velmora::design::StartChannel);
        if (answer.DrumView == FDrumView)
            return;
        FDrumView = answer.DrumView;
        if (answer.DrumView)
            SetWindowTextW(Handle(TControlId::EditD10), velmora::Widen(*answer.Message).c_str());
        ShowWindow(Handle(TControlId::GroupBank), FDrumView ? SW_HIDE : SW_SHOW);
        ShowWindow(Handle(TControlId::GroupPgm), FDrumView ? SW_HIDE : SW_SHOW);
        ShowWindow(Handle(TControlId::GroupDrum), FDrumView ? SW_SHOW : SW_HIDE);
    }

    HWND FWindow = nullptr;
    std::array<HWND, velmora::design::ControlCount> FHandles{};
    bool FDrumView = false;
};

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

void Record(const char* figure, const std::vector<double>& micros)
{
    std::printf("{\"figure\": \"%s\", \"unit\": \"us\", \"samples\": [", figure);
    for (std::size_t i = 0; i < micros.size(); ++i)
        std::printf("%s%.3f", i == 0 ? "" : ", ", micros[i]);
    std::printf("]}\n");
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
    // The floor of a view switch: the same switch in the plainest window, beside Velmora's.
    GetWindowRect(FormMain.Handle(), &place);
    TPlainViews plain(place.right + 8, place.top,
        reinterpret_cast<HFONT>(SendMessageW(FormMain.Control(velmora::design::Label3), WM_GETFONT, 0, 0)));
    const HWND plainEdit = plain.Handle(TControlId::EditNr);

    // The four kinds take turns, so that whatever else the machine does falls on all of them alike.
    constexpr int Keystrokes = 400;
    std::vector<double> floor;
    std::vector<double> bankView;
    std::vector<double> viewSwitch;
    std::vector<double> plainSwitch;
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
            Prepare(plainEdit, L"11", 2, 2);
            plainSwitch.push_back(TimeKey(plainEdit, L'7'));
        } else {
            Prepare(edit, L"117", 3, 3);
            viewSwitch.push_back(TimeKey(edit, L'\b'));
            Prepare(plainEdit, L"117", 3, 3);
            plainSwitch.push_back(TimeKey(plainEdit, L'\b'));
        }
    }
    DestroyWindow(bare);
    Record("bare_edit", floor);
    Record("bank_view", bankView);
    Record("view_switch", viewSwitch);
    Record("plain_switch", plainSwitch);
    return 0;
}
