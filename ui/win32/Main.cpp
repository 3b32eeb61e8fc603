// The Win32 window: its controls made from the shared design, and its messages wired to the shared answers.
#include "Main.h"

#include "Announcer.h"
#include "Clipboard.h"
#include "Controls.h"
#include "FixedSize.h"
#include "FormEvents.h"
#include "LCDScreen.h"
#include "Version.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <span>
#include <utility>

namespace velmora {

namespace {

using design::TControlId;

// Runs out once the entry has rested, to announce the result.
constexpr UINT_PTR AnnounceTimer = 1;

// The answer to setup's close message: not 0, which is what a window that does not know the message
// answers.
constexpr LRESULT CloseRequestKnown = 1;

std::u16string ToUtf16(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

} // namespace

TFormMain::TFormMain(TOpenAddress openAddress, THighContrastOn highContrastOn)
    : FOpenAddress(openAddress)
    , FHighContrastOn(highContrastOn)
{
    // The top-left corner of the primary screen's work area; SizeClientArea gives the size.
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    Create(WindowClassName.data(), FormExStyle, FormStyle, Widen(ApplicationTitle),
        {workArea.left, workArea.top, workArea.left + design::ClientWidth,
            workArea.top + design::ClientHeight},
        nullptr, 0, 0, &LoadClassIcon);
    if (Handle() == nullptr)
        return;
    TrimSystemMenu(Handle());
    FCloseRequest = RegisterWindowMessageW(CloseRequestMessage.data());
    // The taskbar and Alt+Tab show the icon; the caption of a dialog frame shows none.
    WTA_OPTIONS noCaptionIcon{WTNCA_NODRAWICON, WTNCA_NODRAWICON};
    SetWindowThemeAttribute(Handle(), WTA_NONCLIENT, &noCaptionIcon, sizeof noCaptionIcon);

    // Each control is made in its place and font for the screen's dpi.
    const int dpi = static_cast<int>(GetDpiForWindow(Handle()));
    FIcons.Apply(Handle(), dpi);
    FLook = std::make_unique<TLook>(dpi);
    // A window that lacks a control is no window: it goes, as if the system could not make it.
    if (!FControls.Make(Handle(), *FLook)) {
        DestroyWindow(Handle());
        return;
    }
    SizeClientArea(Handle(), dpi);
    const HWND editNr = Control(design::EditNr);
    SendMessageW(editNr, EM_SETLIMITTEXT, design::EntryMaxLength, 0);
    SendMessageW(Control(design::EditD10), EM_SETREADONLY, TRUE, 0);

    // The first key typed replaces the "0".
    SendMessageW(editNr, EM_SETSEL, 0, -1);
    FFocus = editNr;
    // The controls were made in the scheme's colours; ours take them, and a high-contrast scheme
    // takes the groups' visual style away.
    FHighContrast = FHighContrastOn();
    FControls.FollowScheme(SystemScheme(FHighContrast), FHighContrast);

    FormCreate();
}

TFormMain::~TFormMain()
{
    if (Handle() != nullptr)
        DestroyWindow(Handle());
}

void TFormMain::Show()
{
    // Shown without drawing, then drawn whole in one pass: ShowWindow would erase the window and
    // each control at once and paint them all again afterwards, which under Wine costs more than the
    // painting.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOREDRAW);
    RedrawWindow(
        Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TFormMain::ApplyDpi(int dpi)
{
    LayOut(dpi);
    SizeClientArea(Handle(), dpi);
}

void TFormMain::LayOut(int dpi)
{
    // The fonts in use now are freed with their look, once every control has taken the new ones.
    auto look = std::make_unique<TLook>(dpi);
    FIcons.Apply(Handle(), dpi);
    FControls.LayOut(*look);
    FLook = std::move(look);
    InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TFormMain::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == FCloseRequest && FCloseRequest != 0)
        return OnCloseRequest(static_cast<DWORD>(wParam));
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == Control(design::UDCh) && LOWORD(wParam) == SB_THUMBPOSITION)
            UDChClick();
        return 0;
    case WM_NOTIFY:
        if (const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            header->hwndFrom == Control(design::UDCh))
            OnUpDownNotify(*header);
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
        // Like a dialog, the window hands the keyboard back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(Handle(), focus))
                FFocus = focus;
        } else if (FFocus != nullptr) {
            SetFocus(FFocus);
        }
        return 0;
    case WM_GETDPISCALEDSIZE:
        // The frame that holds the design's client area at the new dpi, so that the rectangle the
        // system then suggests is the one the window needs.
        *reinterpret_cast<SIZE*>(lParam) = FrameSize(static_cast<int>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        // The suggested place and size in one move: a resize where the window was, then a move,
        // can carry it over a screen's edge and back.
        LayOut(HIWORD(wParam));
        PlaceFrame(Handle(), HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_TIMER:
        if (wParam == AnnounceTimer) {
            KillTimer(Handle(), AnnounceTimer);
            Announce(Announcement(CurrentAnswer()));
        }
        return 0;
    case WM_SYSCOLORCHANGE:
        FollowColourScheme();
        return TWindow::WndProc(message, wParam, lParam);
    case WM_SETTINGCHANGE:
        // Sent for any setting of the system; only a change of high contrast changes the colours
        // beyond what WM_SYSCOLORCHANGE tells.
        if (FHighContrastOn() != FHighContrast)
            FollowColourScheme();
        return TWindow::WndProc(message, wParam, lParam);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return TWindow::WndProc(message, wParam, lParam);
    }
}

void TFormMain::OnCommand(int id, int code)
{
    if (id == ControlId(design::EditNr) && code == EN_CHANGE)
        EditNrChange();
    else if (id == ControlId(design::SpeedButton1) && code == BN_CLICKED)
        SpeedButton1Click();
    else if (id == ControlId(design::TxtCopyright) && code == STN_CLICKED)
        TxtCopyrightClick();
}

LRESULT TFormMain::OnColourStatic(HDC target, HWND control)
{
    if (control == Control(design::EditD10)) {
        // Read-only, yet drawn as a text field: the message is there to be selected and copied.
        SetTextColor(target, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(target, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    if (FHighContrast) {
        // The scheme's own colours: a visual style's answer keeps its own, under Wine at least.
        SetTextColor(target, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(target, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return TWindow::WndProc(
        WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(target), reinterpret_cast<LPARAM>(control));
}

// Setup asks Velmora to close with a deadline on the system's tick count: until then it waits for
// Velmora to end, and afterwards it tells the user that Velmora is left as it is. A request that
// arrives too late, such as one queued while Velmora was stopped, is therefore dropped.
LRESULT TFormMain::OnCloseRequest(DWORD deadline)
{
    if (static_cast<std::int32_t>(deadline - GetTickCount()) > 0)
        SendMessageW(Handle(), WM_CLOSE, 0, 0); // as the close button closes it
    return CloseRequestKnown;
}

RECT TFormMain::SetViewShown(bool drumView, bool shown)
{
    constexpr std::array<TControlId, 1> DrumGroups{design::GroupDrum};
    constexpr std::array<TControlId, 2> BankGroups{design::GroupBank, design::GroupPgm};
    RECT area{};
    for (const TControlId group : drumView ? std::span<const TControlId>(DrumGroups) : BankGroups) {
        const HWND window = Control(group);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW
                | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        RECT place;
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
        UnionRect(&area, &area, &place);
    }
    return area;
}

void TFormMain::ShowView(bool drumView, RECT hidden)
{
    RECT area = SetViewShown(drumView, true);
    UnionRect(&area, &area, &hidden);
    RedrawWindow(Handle(), &area, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TFormMain::FollowColourScheme()
{
    const bool wasHighContrast = FHighContrast;
    FHighContrast = FHighContrastOn();
    FControls.FollowScheme(SystemScheme(FHighContrast), FHighContrast != wasHighContrast);
    FControls.TellColourChange();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TFormMain::FormCreate()
{
    FDrumChannel = design::StartChannel;
}

TFormAnswer TFormMain::CurrentAnswer() const
{
    return AnswerEntry(ToLatin1(ToUtf16(WindowText(Control(design::EditNr)))), FDrumChannel);
}

void TFormMain::EditNrChange()
{
    const TFormAnswer answer = CurrentAnswer();

    // A switch of views goes to the system only when the view changes, the groups without drawing:
    // the old view goes first, the texts are written while neither view's readouts show (a shown one
    // draws at once), and the new view is then drawn once, whole, in the next paint.
    const bool drumViewShown = (GetWindowLongPtrW(Control(design::GroupDrum), GWL_STYLE) & WS_VISIBLE) != 0;
    const bool switching = drumViewShown != answer.DrumView;
    const RECT hidden = switching ? SetViewShown(drumViewShown, false) : RECT{};
    if (answer.DrumView) {
        const HWND editD10 = Control(design::EditD10);
        SetWindowTextW(editD10, Widen(*answer.Message).c_str());
        SendMessageW(editD10, EM_SETSEL, 0, 0); // a new message starts with nothing selected
    }

    // Hidden readouts are written too, so that switching views never shows stale values.
    for (const auto& [readout, shown] : answer.Readouts)
        Readout(readout).SetText(shown);
    if (switching)
        ShowView(answer.DrumView, hidden);

    // Only a listening screen reader hears the result, once the entry rests; the timer starts again
    // at each change.
    if (ScreenReaderListens())
        SetTimer(Handle(), AnnounceTimer, design::AnnouncementRestMs, nullptr);
}

void TFormMain::Announce(std::string_view sentence)
{
    if (sentence.empty())
        return;
    if (FAnnouncer == nullptr)
        FAnnouncer = TAnnouncer::Make(Handle());
    if (FAnnouncer != nullptr)
        FAnnouncer->Say(sentence);
}

void TFormMain::UDChClick()
{
    const LRESULT position = SendMessageW(Control(design::UDCh), UDM_GETPOS, 0, 0);
    if (const auto channel = ChannelAfterClick(FDrumChannel, static_cast<std::int16_t>(LOWORD(position)))) {
        FDrumChannel = *channel;
        EditNrChange();
    }
}

// The up-down tells of each step before it takes it, at its ends too, and again at each auto-repeat
// while an arrow is held. An arrow that points past the end says so once per press: a press ends as the
// control lets the mouse go, and a step while it does not hold the mouse begins another (Wine's control
// takes the mouse only after the first step; the wheel does not take it).
void TFormMain::OnUpDownNotify(const NMHDR& header)
{
    if (header.code == static_cast<UINT>(NM_RELEASEDCAPTURE)) {
        FEndSaid = false;
        return;
    }
    if (header.code != static_cast<UINT>(UDN_DELTAPOS))
        return;
    if (GetCapture() != header.hwndFrom)
        FEndSaid = false;
    const auto& step = reinterpret_cast<const NMUPDOWN&>(header);
    if (FEndSaid || ChannelAfterClick(FDrumChannel, step.iPos + step.iDelta))
        return;
    FEndSaid = true;
    UDChEndClick();
}

// Said at once, as the answer to the click; a result still waiting for the entry to rest is dropped,
// so that it does not follow and bury this one.
void TFormMain::UDChEndClick()
{
    KillTimer(Handle(), AnnounceTimer);
    if (ScreenReaderListens())
        Announce(ChannelEndAnnouncement(FDrumChannel));
}

void TFormMain::SpeedButton1Click()
{
    const HWND editD10 = Control(design::EditD10);
    const std::wstring message = WindowText(editD10);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(editD10, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const TTextSpan span = CopiedSpan(message.size(), {start, end - start});
    const bool opened = PutOnClipboard(Handle(), std::wstring_view(message).substr(span.Start, span.Length));
    if (ScreenReaderListens())
        Announce(CopyAnnouncement(message.size(), span, opened));
}

void TFormMain::TxtCopyrightClick()
{
    FOpenAddress(std::string(HomepageUrl));
}

} // namespace velmora
