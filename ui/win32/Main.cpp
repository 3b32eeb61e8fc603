// The Win32 window: its controls made from the shared design, and its messages wired to the shared answers.
#include "Main.h"

#include "Accessible.h"
#include "Announcer.h"
#include "FormEvents.h"
#include "InkMeter.h"
#include "LCDScreen.h"
#include "SpeedButton.h"
#include "Version.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <utility>

namespace velmora {

namespace {

using design::TControlDesign;
using design::TControlId;
using design::TControlKind;

constexpr wchar_t ClassName[] = L"VelmoraFormMain";

// Window styles: a dialog frame (no caption icon), a close button only, always on top.
constexpr DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

constexpr std::size_t LinkFont = design::Fonts.size();

constexpr int DesignDpi = 96;

// Runs out once the entry has rested, to announce the result.
constexpr UINT_PTR AnnounceTimer = 1;

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Opens the clipboard for `owner`. Another program, a clipboard manager or viewer, may hold it open
// for a moment, as Wine's own does while it takes in another X client's selection: a copy or paste
// then waits for it briefly rather than come to nothing.
bool OpenClipboardPatiently(HWND owner)
{
    constexpr int Tries = 20;
    constexpr DWORD PauseMs = 5;
    for (int tried = 1; !OpenClipboard(owner); ++tried) {
        if (tried == Tries)
            return false;
        Sleep(PauseMs);
    }
    return true;
}

// Puts the text on the clipboard as Unicode text, as the edit control's own copy does; an empty
// text leaves the clipboard as it is. False when the clipboard could not be opened.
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

std::u16string ToUtf16(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

// The design's client area at `dpi`.
SIZE ClientSize(int dpi)
{
    return {MulDiv(design::ClientWidth, dpi, DesignDpi), MulDiv(design::ClientHeight, dpi, DesignDpi)};
}

RECT ScaledRect(const design::TRect& rect, int dpi)
{
    const int left = MulDiv(rect.X, dpi, DesignDpi);
    const int top = MulDiv(rect.Y, dpi, DesignDpi);
    return {left, top, left + MulDiv(rect.Width, dpi, DesignDpi), top + MulDiv(rect.Height, dpi, DesignDpi)};
}

// `pixels` is the character height, without the internal leading.
HFONT MakeFontOfHeight(const design::TFontDesign& look, int pixels, bool underline)
{
    return CreateFontW(-pixels, 0, 0, 0, look.Bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, Widen(look.Family).c_str());
}

HFONT MakeFont(const design::TFontDesign& look, int dpi, bool underline)
{
    return MakeFontOfHeight(look, MulDiv(look.PixelHeight, dpi, DesignDpi), underline);
}

// The width a caption's box needs for all of its drawn text. A left-aligned caption is drawn from the
// box's left edge on, and the link ends where its drawing does, so that its underline and its clicks
// end with the words. A centred one is placed by the measured extent, which may be wider or narrower
// than the drawing: the box must hold both.
int NeededWidth(const TControlDesign& control, const TInk& ink)
{
    if (control.Align == design::TAlign::Centre)
        return std::max(ink.Advance, 2 * ink.Right - ink.Advance);
    return ink.Right;
}

constexpr int LargestFontHeight = [] {
    int largest = 0;
    for (const design::TFontDesign& font : design::Fonts)
        largest = std::max(largest, font.PixelHeight);
    return largest;
}();

// Room for one line of the largest text at `dpi`.
TInkMeter MakeInkMeter(int dpi)
{
    return {MulDiv(2 * design::ClientWidth, dpi, DesignDpi), MulDiv(4 * LargestFontHeight, dpi, DesignDpi)};
}

bool UsesFont(const TControlDesign& control)
{
    // The readouts and the copy button draw dots and a picture, never text.
    return control.Kind != TControlKind::Readout && control.Kind != TControlKind::CopyButton;
}

// Group boxes are the parents of their controls but, being buttons, keep their children's
// notifications to themselves: they go on to the window, and the box paints its own ground so no
// hidden group's controls remain on screen.
class TGroupBox final : public TWindow {
public:
    TGroupBox(HWND group, HWND form)
        : FForm(form)
    {
        Attach(group);
    }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_VSCROLL:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return SendMessageW(FForm, message, wParam, lParam);
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(Handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        default:
            return TWindow::WndProc(message, wParam, lParam);
        }
    }

private:
    HWND FForm;
};

// The number field: a paste keeps the text up to its first line break, as a single-line field should.
class TNumberEdit final : public TNamedControl {
public:
    using TNamedControl::TNamedControl;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PASTE)
            return TNamedControl::WndProc(message, wParam, lParam);
        if (!OpenClipboardPatiently(Handle()))
            return 0;
        std::optional<std::wstring> pasted;
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                // Bounded by the block's size, in case the clipboard holds text without its terminator.
                pasted.emplace(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        // A clipboard without text, such as one holding a picture, changes nothing, as with the
        // system's own paste.
        if (!pasted)
            return 0;
        const std::u16string all = ToUtf16(*pasted);
        const std::u16string_view line = FirstLine(all);
        const std::wstring replacement(line.begin(), line.end());
        SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
        return 0;
    }
};

// The link counts a click when the left button is pressed and released over it, as a button
// does; a double-click counts once. The static control's own notice comes on the press alone.
class TLink final : public TWindow {
public:
    explicit TLink(HWND link) { Attach(link); }

    void SetColour(COLORREF colour)
    {
        FColour = colour;
        InvalidateRect(Handle(), nullptr, FALSE);
    }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_LBUTTONDOWN:
            SetCapture(Handle());
            return 0;
        case WM_LBUTTONDBLCLK:
            return 0;
        case WM_GETOBJECT:
            if (static_cast<LONG>(lParam) == OBJID_CLIENT)
                if (const LRESULT answer = LinkObject(Handle(), wParam); answer != 0)
                    return answer;
            return TWindow::WndProc(message, wParam, lParam);
        case WM_LBUTTONUP:
            if (GetCapture() != Handle())
                return 0;
            ReleaseCapture();
            if (PointerInClient(Handle(), lParam))
                SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), STN_CLICKED),
                    reinterpret_cast<LPARAM>(Handle()));
            return 0;
        default:
            return TWindow::WndProc(message, wParam, lParam);
        }
    }

private:
    // One line of text in the link's colour: the static control's own drawing runs the underline on
    // past the words under Wine.
    void Paint()
    {
        PAINTSTRUCT paint;
        const HDC target = BeginPaint(Handle(), &paint);
        RECT client;
        GetClientRect(Handle(), &client);
        FillRect(target, &client, GetSysColorBrush(COLOR_BTNFACE));
        const HGDIOBJ previous
            = SelectObject(target, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
        SetTextColor(target, FColour);
        SetBkMode(target, TRANSPARENT);
        const std::wstring text = WindowText(Handle());
        TextOutW(target, 0, 0, text.c_str(), static_cast<int>(text.size()));
        SelectObject(target, previous);
        EndPaint(Handle(), &paint);
    }

    COLORREF FColour = 0;
};

HWND MakeControl(const TControlDesign& control, RECT place, HWND parent, HWND form,
    std::vector<std::unique_ptr<TWindow>>& own)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring text = Widen(control.Text);
    const int id = ControlId(control.Id);
    const auto system = [&](const wchar_t* className, DWORD style, DWORD exStyle = 0) {
        return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left,
            place.top, place.right - place.left, place.bottom - place.top, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    switch (control.Kind) {
    case TControlKind::Label:
        // On one line: a caption that does not fit grows its box instead of wrapping.
        return system(WC_STATICW,
            SS_NOPREFIX | (control.Align == design::TAlign::Centre ? SS_CENTER : SS_LEFTNOWORDWRAP));
    case TControlKind::Link:
        // SS_NOTIFY lets the mouse reach it.
        return own
            .emplace_back(
                std::make_unique<TLink>(system(WC_STATICW, SS_NOPREFIX | SS_LEFTNOWORDWRAP | SS_NOTIFY)))
            ->Handle();
    case TControlKind::Edit: {
        // Screen readers would call a field after the label before it, which says something else here.
        const HWND edit = system(WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
        if (control.Id == design::EditNr)
            return own.emplace_back(std::make_unique<TNumberEdit>(edit, control.AccessibleName))->Handle();
        return own.emplace_back(std::make_unique<TNamedControl>(edit, control.AccessibleName))->Handle();
    }
    case TControlKind::Group:
        return own
            .emplace_back(std::make_unique<TGroupBox>(
                system(WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT), form))
            ->Handle();
    case TControlKind::Readout:
        return own
            .emplace_back(std::make_unique<TLCDScreen>(
                parent, id, place, control.Chars, control.Text, control.AccessibleName))
            ->Handle();
    case TControlKind::CopyButton:
        return own
            .emplace_back(std::make_unique<TSpeedButton>(parent, id, place, design::CopyPicture,
                &design::CopyPictureColour, design::CopyPictureMagenta, Widen(control.AccessibleName)))
            ->Handle();
    case TControlKind::UpDown: {
        // No buddy and no tab stop: only the mouse moves it, and it stops at both ends. The arrows
        // have no text of their own to name them to screen readers.
        const HWND upDown = system(UPDOWN_CLASSW, 0);
        // Made with its size, it may keep one of its own (Wine's does); a resize afterwards holds.
        SetWindowPos(upDown, nullptr, 0, 0, place.right - place.left, place.bottom - place.top,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(upDown, UDM_SETRANGE32, design::FirstChannel, design::LastChannel);
        SendMessageW(upDown, UDM_SETPOS32, 0, design::StartChannel);
        return own
            .emplace_back(std::make_unique<TNamedUpDown>(
                upDown, control.AccessibleName, design::ChannelUpName, design::ChannelDownName))
            ->Handle();
    }
    }
    return nullptr;
}

// The program's icon in its own resources, as the executable's resource script names it.
constexpr wchar_t ProgramIconName[] = L"IDI_ICON1";

// The program's icon at the size that the system metric asks for at `dpi`.
HICON LoadProgramIcon(int metric, int dpi)
{
    const int side = GetSystemMetricsForDpi(metric, static_cast<UINT>(dpi));
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), ProgramIconName, IMAGE_ICON, side, side, 0));
}

// The system menu offers Move and Close only.
void TrimSystemMenu(HWND form)
{
    const HMENU menu = GetSystemMenu(form, FALSE);
    for (int item = GetMenuItemCount(menu) - 1; item >= 0; --item) {
        const UINT command = GetMenuItemID(menu, item);
        if (command != SC_MOVE && command != SC_CLOSE)
            DeleteMenu(menu, static_cast<UINT>(item), MF_BYPOSITION);
    }
    InsertMenuW(menu, SC_CLOSE, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

} // namespace

bool SystemHighContrastOn()
{
    HIGHCONTRASTW scheme{};
    scheme.cbSize = sizeof scheme;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof scheme, &scheme, 0) != FALSE
        && (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TFormMain::TFormMain(TOpenAddress openAddress, THighContrastOn highContrastOn)
    : FOpenAddress(openAddress)
    , FHighContrastOn(highContrastOn)
{
    // The top-left corner of the primary screen's work area; SizeClientArea gives the size.
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    Create(ClassName, FormExStyle, FormStyle, Widen(ApplicationTitle),
        {workArea.left, workArea.top, workArea.left + design::ClientWidth,
            workArea.top + design::ClientHeight},
        nullptr, 0);
    if (Handle() == nullptr)
        return;
    TrimSystemMenu(Handle());
    // The taskbar and Alt+Tab show the icon; the caption of a dialog frame shows none.
    WTA_OPTIONS noCaptionIcon{WTNCA_NODRAWICON, WTNCA_NODRAWICON};
    SetWindowThemeAttribute(Handle(), WTA_NONCLIENT, &noCaptionIcon, sizeof noCaptionIcon);

    // Each control is made in its place and font for the screen's dpi, so that nothing is laid out twice.
    const int dpi = static_cast<int>(GetDpiForWindow(Handle()));
    SetIcons(dpi);
    MakeFonts(dpi);
    TInkMeter meter = MakeInkMeter(dpi);
    for (const TControlDesign& control : design::Controls) {
        const HWND parent = control.Parent == design::Window ? Handle() : Control(control.Parent);
        // The place first: a caption may need a smaller font to fit it.
        const RECT place = PlaceOf(control, dpi, meter);
        const HWND window = MakeControl(control, place, parent, Handle(), FOwnControls);
        if (window == nullptr)
            break;
        FControls[static_cast<std::size_t>(control.Id)] = window;
        if (UsesFont(control))
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), FALSE);
    }
    // A window that lacks a control is no window: it goes, as if the system could not make it.
    if (std::find(FControls.begin(), FControls.end(), nullptr) != FControls.end()) {
        DestroyWindow(Handle());
        return;
    }
    if (dpi != DesignDpi)
        ScaleOwnControls(dpi);
    SizeClientArea(dpi);
    const HWND editNr = Control(design::EditNr);
    SendMessageW(editNr, EM_SETLIMITTEXT, 0, 0); // no limit
    SendMessageW(Control(design::EditD10), EM_SETREADONLY, TRUE, 0);
    ShowWindow(Control(design::GroupDrum), SW_HIDE);

    // The first key typed replaces the "0".
    SendMessageW(editNr, EM_SETSEL, 0, -1);
    FFocus = editNr;
    FollowColourScheme();

    FormCreate();
}

TFormMain::~TFormMain()
{
    if (Handle() != nullptr)
        DestroyWindow(Handle());
    for (const HFONT font : FFonts)
        DeleteObject(font);
    for (const HFONT font : FCaptionFonts)
        DeleteObject(font);
    for (const HICON icon : FIcons)
        DestroyIcon(icon);
}

void TFormMain::SetIcons(int dpi)
{
    constexpr std::array<std::pair<WPARAM, int>, 2> kinds{{{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const HICON previous = std::exchange(FIcons[i], LoadProgramIcon(kinds[i].second, dpi));
        SendMessageW(Handle(), WM_SETICON, kinds[i].first, reinterpret_cast<LPARAM>(FIcons[i]));
        if (previous != nullptr)
            DestroyIcon(previous);
    }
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

TLCDScreen& TFormMain::Readout(TControlId id) const
{
    return *static_cast<TLCDScreen*>(TWindow::FromHandle(Control(id)));
}

void TFormMain::ApplyDpi(int dpi)
{
    LayOut(dpi);
    SizeClientArea(dpi);
}

void TFormMain::LayOut(int dpi)
{
    const std::array<HFONT, std::tuple_size_v<decltype(FFonts)>> previousFonts = FFonts;
    const std::array<HFONT, design::ControlCount> previousCaptionFonts = std::exchange(FCaptionFonts, {});
    SetIcons(dpi);
    MakeFonts(dpi);
    TInkMeter meter = MakeInkMeter(dpi);
    for (const TControlDesign& control : design::Controls) {
        const HWND window = Control(control.Id);
        const RECT place = PlaceOf(control, dpi, meter);
        if (UsesFont(control))
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), FALSE);
        SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
            place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ScaleOwnControls(dpi);
    InvalidateRect(Handle(), nullptr, TRUE);

    for (const HFONT font : previousFonts)
        DeleteObject(font);
    for (const HFONT font : previousCaptionFonts)
        DeleteObject(font);
}

void TFormMain::MakeFonts(int dpi)
{
    for (std::size_t role = 0; role < design::Fonts.size(); ++role)
        FFonts[role] = MakeFont(design::Fonts[role], dpi, false);
    FFonts[LinkFont] = MakeFont(design::FontFor(design::TFontRole::Default), dpi, true);
}

HFONT TFormMain::FontOf(const TControlDesign& control) const
{
    if (const HFONT smaller = FCaptionFonts[static_cast<std::size_t>(control.Id)])
        return smaller;
    return control.Kind == TControlKind::Link ? FFonts[LinkFont]
                                              : FFonts[static_cast<std::size_t>(control.Font)];
}

RECT TFormMain::PlaceOf(const TControlDesign& control, int dpi, TInkMeter& meter)
{
    const RECT place = ScaledRect(control.Rect, dpi);
    if (!design::IsCaption(control))
        return place;
    // The link is measured without its underline, which runs as far as the extent.
    const bool link = control.Kind == TControlKind::Link;
    const design::TFontDesign& look = design::FontFor(link ? design::TFontRole::Default : control.Font);
    const std::wstring text = Widen(control.Text);
    const RECT room = ScaledRect(CaptionRoom(control.Id), dpi);
    // A clear pixel between the drawing and what lies beside it: on the right of a left-aligned
    // caption, on both sides of a centred one.
    const int roomWidth = room.right - room.left - (control.Align == design::TAlign::Centre ? 2 : 1);
    int needed = NeededWidth(control, meter.Measure(FFonts[static_cast<std::size_t>(control.Font)], text));
    // Where the font at this size draws wider than the room, a pixel smaller at a time until it fits.
    HFONT& smaller = FCaptionFonts[static_cast<std::size_t>(control.Id)];
    for (int pixels = MulDiv(look.PixelHeight, dpi, DesignDpi) - 1;
         needed > roomWidth && pixels >= SmallestCaptionPixels; --pixels) {
        DeleteObject(smaller);
        smaller = MakeFontOfHeight(look, pixels, link);
        const HFONT plain = link ? MakeFontOfHeight(look, pixels, false) : smaller;
        needed = NeededWidth(control, meter.Measure(plain, text));
        if (link)
            DeleteObject(plain);
    }
    if (link)
        return {place.left, place.top, place.left + needed, place.bottom};
    const design::TRect box = FitCaption(
        {place.left, place.top, place.right - place.left, place.bottom - place.top}, needed, control.Align);
    return {box.X, box.Y, box.X + box.Width, box.Y + box.Height};
}

void TFormMain::ScaleOwnControls(int dpi)
{
    const double scale = static_cast<double>(dpi) / DesignDpi;
    for (const TControlDesign& control : design::Controls) {
        if (control.Kind == TControlKind::Readout)
            Readout(control.Id).SetScale(scale);
        else if (control.Kind == TControlKind::CopyButton)
            static_cast<TSpeedButton*>(TWindow::FromHandle(Control(control.Id)))->SetScale(scale);
    }
}

SIZE TFormMain::FrameSize(int dpi)
{
    const SIZE client = ClientSize(dpi);
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, FormExStyle, static_cast<UINT>(dpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void TFormMain::SizeClientArea(int dpi)
{
    RECT place;
    GetWindowRect(Handle(), &place);
    const SIZE size = FrameSize(dpi);
    PlaceFrame(dpi, {place.left, place.top, place.left + size.cx, place.top + size.cy});
}

void TFormMain::PlaceFrame(int dpi, const RECT& frame)
{
    SetWindowPos(Handle(), nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame follows the metrics of the screen that the window is on, which can still be the old
    // one's: the client size is what counts, and is mended where the window now is.
    const SIZE wanted = ClientSize(dpi);
    RECT client;
    GetClientRect(Handle(), &client);
    if (client.right != wanted.cx || client.bottom != wanted.cy) {
        SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left + wanted.cx - client.right,
            frame.bottom - frame.top + wanted.cy - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT TFormMain::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == Control(design::UDCh) && LOWORD(wParam) == SB_THUMBPOSITION)
            UDChClick();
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
        PlaceFrame(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_TIMER:
        if (wParam == AnnounceTimer) {
            KillTimer(Handle(), AnnounceTimer);
            Announce(Announcement(CurrentAnswer()));
        }
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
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

void TFormMain::ShowView(bool drumView)
{
    // Only a change goes to the system: showing a shown window still moves and repaints it.
    const HWND drum = Control(design::GroupDrum);
    if (((GetWindowLongPtrW(drum, GWL_STYLE) & WS_VISIBLE) != 0) == drumView)
        return;
    // The groups change without drawing, and their place is then drawn once in the next paint: a
    // ShowWindow erases and repaints at once, which under Wine takes milliseconds for each group.
    RECT area{};
    // The old view goes first, so that the groups never overlap on screen.
    const std::array<std::pair<TControlId, bool>, 3> changes = drumView
        ? std::array{std::pair{design::GroupBank, false}, std::pair{design::GroupPgm, false},
            std::pair{design::GroupDrum, true}}
        : std::array{std::pair{design::GroupDrum, false}, std::pair{design::GroupBank, true},
            std::pair{design::GroupPgm, true}};
    for (const auto& [group, visible] : changes) {
        const HWND window = Control(group);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW
                | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        RECT place;
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
        UnionRect(&area, &area, &place);
    }
    RedrawWindow(Handle(), &area, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TFormMain::FollowColourScheme()
{
    const bool wasHighContrast = FHighContrast;
    FHighContrast = FHighContrastOn();
    static_cast<TLink*>(TWindow::FromHandle(Control(design::TxtCopyright)))
        ->SetColour(FHighContrast ? GetSysColor(COLOR_HOTLIGHT) : ToColorRef(design::LinkColour));
    static_cast<TSpeedButton*>(TWindow::FromHandle(Control(design::SpeedButton1)))
        ->SetHighContrast(FHighContrast);
    for (const TControlId readout : ReadoutWriteOrder)
        Readout(readout).SetHighContrast(FHighContrast);
    // A visual style draws a group's caption in the style's own colour, which a high-contrast face
    // can swallow; the classic look takes the scheme's colours, as Windows draws in high contrast.
    // A class list that names no class turns the style off; Wine takes an empty one as none given.
    if (FHighContrast != wasHighContrast) {
        const wchar_t* const groupStyle = FHighContrast ? L" " : nullptr;
        for (const TControlDesign& control : design::Controls) {
            if (control.Kind == TControlKind::Group)
                SetWindowTheme(Control(control.Id), groupStyle, groupStyle);
        }
    }
    // The common controls keep the colours they were made with until told.
    for (const HWND control : FControls)
        SendMessageW(control, WM_SYSCOLORCHANGE, 0, 0);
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

    ShowView(answer.DrumView);
    if (answer.DrumView) {
        const HWND editD10 = Control(design::EditD10);
        SetWindowTextW(editD10, Widen(*answer.Message).c_str());
        SendMessageW(editD10, EM_SETSEL, 0, 0); // a new message starts with nothing selected
    }

    // Hidden readouts are written too, so that switching views never shows stale values.
    for (const auto& [readout, shown] : answer.Readouts)
        Readout(readout).SetText(shown);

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
