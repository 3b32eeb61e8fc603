// The Win32 window in-process: its frame, its start state, and its answers to typing, pasting, the
// channel arrows, the copy button and the link, driven by the messages that input sends.
#include "LCDScreen.h"
#include "Main.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using design::TControlId;

constexpr const char* DrumMessageChannel10 = "F0 41 10 42 12 40 10 15 01 1A F7";

std::vector<std::string> OpenedAddresses;

bool RecordAddress(const std::string& target)
{
    OpenedAddresses.push_back(target);
    return true;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetClipboardText(const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

std::optional<std::wstring> ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// The window's client area as the screen shows it once every change is painted: 0xRRGGBB pixels.
struct TCapture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    // Whether any pixel in `area` (client coordinates) has the colour.
    bool Has(const RECT& area, std::uint32_t rgb) const
    {
        for (int y = std::max(0, int(area.top)); y < std::min(Height, int(area.bottom)); ++y)
            for (int x = std::max(0, int(area.left)); x < std::min(Width, int(area.right)); ++x)
                if (Pixels[static_cast<std::size_t>(y * Width + x)] == rgb)
                    return true;
        return false;
    }

    // As a binary PPM picture.
    void Save(const char* file) const
    {
        std::FILE* out = std::fopen(file, "wb");
        ASSERT_NE(out, nullptr) << file;
        std::fprintf(out, "P6\n%d %d\n255\n", Width, Height);
        for (const std::uint32_t pixel : Pixels) {
            const unsigned char rgb[3]{static_cast<unsigned char>(pixel >> 16),
                static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, sizeof rgb, out);
        }
        std::fclose(out);
    }
};

TCapture CaptureClient(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    TCapture capture{client.right, client.bottom, {}};
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = capture.Width;
    info.bmiHeader.biHeight = -capture.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, capture.Width, capture.Height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < capture.Width * capture.Height; ++i)
        capture.Pixels.push_back(pixels[i] & 0xFFFFFF);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

// A control's place in the window's client area.
RECT PlaceInWindow(const TFormMain& form, TControlId id)
{
    RECT place;
    GetWindowRect(form.Control(id), &place);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The width of the window's icon of that kind, its own or else its class's, as the taskbar finds it;
// 0 when it has none.
int IconWidth(HWND window, WPARAM kind)
{
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
    if (icon == nullptr)
        icon
            = reinterpret_cast<HICON>(GetClassLongPtrW(window, kind == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// A press and release of the left button at x,y of the control, as the mouse sends them.
void Click(HWND control, int x, int y)
{
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

class FormMainTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const INITCOMMONCONTROLSEX controls{
            sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
    }

    void SetUp() override
    {
        OpenedAddresses.clear();
        Form.Show();
        SetForegroundWindow(Form.Handle());
    }

    HWND Control(TControlId id) const { return Form.Control(id); }
    std::string Shown(TControlId id) const { return Form.Readout(id).Text(); }
    bool Visible(TControlId id) const { return IsWindowVisible(Control(id)) != FALSE; }

    // Replaces the number field's whole text, as selecting all and typing does.
    void Enter(const std::wstring& text)
    {
        SendMessageW(Control(design::EditNr), EM_SETSEL, 0, -1);
        SendMessageW(Control(design::EditNr), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    }

    void ClickArrow(bool up)
    {
        RECT client;
        GetClientRect(Control(design::UDCh), &client);
        Click(Control(design::UDCh), client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4);
    }

    TFormMain Form{&RecordAddress};
};

TEST_F(FormMainTest, FrameIsAFixedTopmostDialogAtTheWorkAreasCorner)
{
    const HWND form = Form.Handle();
    const int dpi = static_cast<int>(GetDpiForWindow(form));
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, MulDiv(design::ClientWidth, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(design::ClientHeight, dpi, 96));

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME) << "a dialog frame has no caption icon";
    // The program's icon for the taskbar and Alt+Tab, at the system's sizes; the caption shows none.
    EXPECT_EQ(IconWidth(form, ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)));
    EXPECT_EQ(IconWidth(form, ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)));
    EXPECT_EQ(TextOf(form), L"Velmora");

    RECT workArea;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    RECT frame;
    GetWindowRect(form, &frame);
    EXPECT_EQ(frame.left, workArea.left);
    EXPECT_EQ(frame.top, workArea.top);

    const HMENU menu = GetSystemMenu(form, FALSE);
    std::vector<UINT> items;
    for (int item = 0; item < GetMenuItemCount(menu); ++item)
        items.push_back(GetMenuItemID(menu, item));
    EXPECT_EQ(items, (std::vector<UINT>{SC_MOVE, 0, SC_CLOSE})) << "Move, a separator and Close";
}

TEST_F(FormMainTest, StartsWithTheDesignTextsAndTheZeroSelected)
{
    for (const design::TControlDesign& control : design::Controls) {
        if (control.Kind == design::TControlKind::Readout) {
            EXPECT_EQ(Shown(control.Id), control.Text) << control.Name;
        }
    }
    EXPECT_TRUE(Visible(design::GroupBank));
    EXPECT_TRUE(Visible(design::GroupPgm));
    EXPECT_FALSE(Visible(design::GroupDrum));
    EXPECT_EQ(TextOf(Control(design::EditD10)), L"");
    EXPECT_EQ(TextOf(Control(design::EditNr)), L"0");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(
        Control(design::EditNr), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u);
    EXPECT_EQ(GetFocus(), Control(design::EditNr));
    EXPECT_EQ(SendMessageW(Control(design::EditNr), EM_GETLIMITTEXT, 0, 0), design::EntryMaxLength);
}

TEST_F(FormMainTest, EveryEntryWritesEveryReadoutAndPicksTheView)
{
    struct Case {
        std::wstring Typed;
        bool DrumView;
        const char* Msb;
        const char* Lsb;
        const char* Bank14;
        const char* Program;
        const char* BankNumber;
    };
    const Case Cases[] = {
        {L"1", false, "  8", "  0", " 1024", "  1", "  1"},
        {L"117", true, "255", "  1", "32641", " 96", "117"},
        {L"128", true, "255", " 12", "32652", " 41", "128"},
        {L"", false, "  0", "  0", "    0", "  1", "  0"},
        {L"1000", false, "  0", "  0", "    0", "  1", "1000"},
        {L"-5", false, "  0", "  0", "    0", "  1", " -5"},
        {L"x75", true, "255", "  1", "32641", " 96", "117"},
        // Full-width digits and characters beyond Latin-1 are no digits.
        {L"\xFF11\xFF11\xFF17", false, "  0", "  0", "    0", "  1", "  0"},
        {L"11\x0100", false, "  0", "  0", "    0", "  1", "  0"},
    };
    for (const Case& c : Cases) {
        Enter(c.Typed);
        SCOPED_TRACE(testing::Message() << "typed " << std::string(c.Typed.begin(), c.Typed.end()));
        EXPECT_EQ(Visible(design::GroupDrum), c.DrumView);
        EXPECT_EQ(Visible(design::GroupBank), !c.DrumView);
        EXPECT_EQ(Visible(design::GroupPgm), !c.DrumView);
        EXPECT_EQ(Shown(design::LCDMSB), c.Msb);
        EXPECT_EQ(Shown(design::LCDLSB), c.Lsb);
        EXPECT_EQ(Shown(design::LCD16), c.Bank14);
        EXPECT_EQ(Shown(design::LCDMIDI), c.Program);
        EXPECT_EQ(Shown(design::LCDMIDI_Dr), c.Program);
        EXPECT_EQ(Shown(design::LCDB), c.BankNumber);
        EXPECT_EQ(Shown(design::LCDB_Dr), c.BankNumber);
        EXPECT_EQ(Shown(design::LCDCh), "10");
    }
    // The bank view leaves the last message in the hidden field.
    Enter(L"117");
    Enter(L"5");
    EXPECT_EQ(TextOf(Control(design::EditD10)), L"F0 41 10 42 12 40 10 15 01 1A F7");
}

// However long the paste, the field takes its first line up to the length limit, counting what the
// field keeps around the selection, and the readouts show what the field then holds.
TEST_F(FormMainTest, PastingKeepsTheFirstLineUpToTheLengthLimit)
{
    struct Case {
        std::wstring Kept; // in the field, with the caret at its start
        std::wstring Clipboard;
        std::wstring Field;
        const char* BankNumber;
    };
    const auto zeros = [](std::size_t count) { return std::wstring(count, L'0'); };
    // U+1F600, one character in two UTF-16 units.
    const auto smiles = [](std::size_t count) {
        std::wstring text;
        for (std::size_t i = 0; i < count; ++i)
            text += L"\U0001F600";
        return text;
    };
    const std::size_t limit = design::EntryMaxLength;
    static_assert(design::EntryMaxLength % 2 == 1, "an empty field ends its room in the middle of a pair");
    const std::wstring millionZeros = zeros(1'000'000 - 3);
    // Names B117 in exactly as many characters as the field takes.
    const std::wstring fullB117 = zeros(limit - 3) + L"117";
    const std::vector<Case> cases{
        {L"", L"117\r\n", L"117", "117"},
        {L"", L"12\n34", L"12", " 12"},
        {L"", L"\r\n5", L"", "  0"},
        {L"", L"7\n" + millionZeros, L"7", "  7"},
        {L"", fullB117, fullB117, "117"},
        // Cut at the limit: whatever follows is not read.
        {L"", fullB117 + L"9", fullB117, "117"},
        {L"", fullB117 + std::wstring(1'000'000, L'5') + L"\n1", fullB117, "117"},
        // A number whose digits begin beyond the limit is not reached.
        {L"", zeros(40'000) + L"117", zeros(limit), "  0"},
        {L"", millionZeros + L"117\n", zeros(limit), "  0"},
        // The paste fills only the room that the kept text leaves.
        {L"1", zeros(limit) + L"7", zeros(limit - 1) + L"1", "  1"},
        // The limit counts UTF-16 units: a character that takes two is kept whole or left out.
        {L"", smiles(200), smiles(limit / 2), "  0"},
        {L"1", smiles(200), smiles(limit / 2) + L"1", "  0"},
        {L"12", smiles(200), smiles(limit / 2 - 1) + L"12", "  0"},
        {L"", smiles(200) + L"\r\n5", smiles(limit / 2), "  0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pasted " << c.Clipboard.size() << " characters before \""
                                        << std::string(c.Kept.begin(), c.Kept.end()) << "\"");
        Enter(c.Kept);
        SetClipboardText(c.Clipboard);
        SendMessageW(Control(design::EditNr), EM_SETSEL, 0, 0);
        SendMessageW(Control(design::EditNr), WM_PASTE, 0, 0);
        EXPECT_TRUE(TextOf(Control(design::EditNr)) == c.Field)
            << "the field holds " << TextOf(Control(design::EditNr)).size() << " characters";
        EXPECT_EQ(Shown(design::LCDB_Dr), c.BankNumber);
    }
}

// Typing stops at the length limit as pasting does.
TEST_F(FormMainTest, TypingStopsAtTheLengthLimit)
{
    const std::wstring zeros(design::EntryMaxLength - 3, L'0');
    Enter(zeros + L"11");
    for (const wchar_t key : {L'7', L'5'})
        SendMessageW(Control(design::EditNr), WM_CHAR, key, 1);
    EXPECT_TRUE(TextOf(Control(design::EditNr)) == zeros + L"117")
        << "the field holds " << TextOf(Control(design::EditNr)).size() << " characters";
    EXPECT_EQ(Shown(design::LCDB_Dr), "117");
}

// Setup asks the window to close with a deadline on the tick count. Taken before the deadline, the
// request closes the window as the close button does; taken after it, as when setup has given up on
// a Velmora that was stopped, it is dropped. Either way the window answers that it knows the request.
TEST_F(FormMainTest, SetupsCloseRequestClosesOnlyBeforeItsDeadline)
{
    struct Case {
        const char* When;
        int DeadlineFromNowMs;
        bool Closes;
    };
    // The window stays for every late request, so those come first.
    constexpr Case cases[]{
        {"a minute late", -60'000, false},
        {"at the deadline", 0, false},
        {"a minute early", 60'000, true},
    };
    const UINT request = RegisterWindowMessageW(CloseRequestMessage.data());
    ASSERT_NE(request, 0u);
    const HWND window = Form.Handle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.When);
        const DWORD deadline = GetTickCount() + static_cast<DWORD>(c.DeadlineFromNowMs);
        EXPECT_NE(SendMessageW(window, request, deadline, 0), 0);
        EXPECT_EQ(IsWindow(window) != FALSE, !c.Closes);
    }
    EXPECT_EQ(Form.Handle(), nullptr);
}

// As with the system's own paste, a clipboard without text changes nothing, even over a selection.
TEST_F(FormMainTest, APasteWithoutTextKeepsTheField)
{
    Enter(L"117");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HBITMAP picture = CreateBitmap(2, 2, 1, 32, nullptr);
    SetClipboardData(CF_BITMAP, picture);
    CloseClipboard();
    SendMessageW(Control(design::EditNr), EM_SETSEL, 0, -1);
    SendMessageW(Control(design::EditNr), WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(Control(design::EditNr)), L"117");
    EXPECT_EQ(Shown(design::LCDB_Dr), "117");
}

TEST_F(FormMainTest, ArrowsStepTheChannelAndStopAtBothEnds)
{
    Enter(L"117");
    ClickArrow(true);
    EXPECT_EQ(Shown(design::LCDCh), "11");
    EXPECT_EQ(TextOf(Control(design::EditD10)), L"F0 41 10 42 12 40 1A 15 01 10 F7");
    for (int click = 0; click < 8; ++click)
        ClickArrow(true);
    EXPECT_EQ(Shown(design::LCDCh), "16");
    EXPECT_EQ(TextOf(Control(design::EditD10)), L"F0 41 10 42 12 40 1F 15 01 0B F7");
    for (int click = 0; click < 20; ++click)
        ClickArrow(false);
    EXPECT_EQ(Shown(design::LCDCh), " 1");
    EXPECT_EQ(TextOf(Control(design::EditD10)), L"F0 41 10 42 12 40 11 15 01 19 F7");
    // In the bank view the hidden channel readout follows too.
    Enter(L"1");
    ClickArrow(true);
    EXPECT_EQ(Shown(design::LCDCh), " 2");
}

TEST_F(FormMainTest, CopyButtonCopiesTheSelectionOrTheWholeMessageAndLeavesTheFocus)
{
    Enter(L"117");
    const HWND message = Control(design::EditD10);
    const HWND button = Control(design::SpeedButton1);
    const auto selection = [message] {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(message, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair{start, end};
    };
    SetClipboardText(L"before");
    Click(button, 5, 5);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"F0 41 10 42 12 40 10 15 01 1A F7"))
        << "nothing selected: the whole message";
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{0, 0})) << "and the field still has nothing selected";

    // Part of it selected, then the focus goes back to the number field.
    SetFocus(message);
    SendMessageW(message, EM_SETSEL, 3, 8);
    SetFocus(Control(design::EditNr));
    Click(button, 5, 5);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"41 10"));
    EXPECT_EQ(GetFocus(), Control(design::EditNr)) << "the button takes no focus";

    // A new channel's message starts with nothing selected, and the button copies it whole.
    ClickArrow(true);
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{0, 0}));
    Click(button, 5, 5);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"F0 41 10 42 12 40 1A 15 01 10 F7"));
}

// A clipboard manager or viewer may hold the clipboard open for a moment, as Wine's does while it
// takes in an X client's selection: the copy waits for it rather than come to nothing.
TEST_F(FormMainTest, CopyWaitsForAClipboardHeldOpenByAnotherThread)
{
    Enter(L"117");
    SetClipboardText(L"before");
    struct THolder {
        HANDLE Opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        static DWORD WINAPI Hold(void* self)
        {
            const bool held = OpenClipboard(nullptr) != FALSE;
            SetEvent(static_cast<THolder*>(self)->Opened);
            if (held) {
                Sleep(30);
                CloseClipboard();
            }
            return 0;
        }
    } holder;
    ASSERT_NE(holder.Opened, nullptr);
    const HANDLE thread = CreateThread(nullptr, 0, &THolder::Hold, &holder, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(holder.Opened, INFINITE);
    Click(Control(design::SpeedButton1), 5, 5);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(holder.Opened);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"F0 41 10 42 12 40 10 15 01 1A F7"));
}

// What the window's live region says now: the text of its one child that is no control of the design.
std::optional<std::wstring> Announced(HWND form)
{
    std::optional<std::wstring> said;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == 0)
            said = TextOf(child);
    return said;
}

// Handles the window's messages, its timers' among them, until the live region says `sentence`.
void WaitForAnnouncement(HWND form, const std::wstring& sentence)
{
    // A bound against a window that never announces; no check depends on how fast it does.
    constexpr ULONGLONG LimitMs = 30'000;
    const ULONGLONG deadline = GetTickCount64() + LimitMs;
    while (Announced(form) != sentence && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    EXPECT_EQ(Announced(form), std::optional<std::wstring>(sentence));
}

// A listening screen reader hears a result that names no program as none, and every copy, or why
// nothing was copied. (That one which has asked for no object yet listens too is checked from outside,
// in a program of its own: here the readouts' tests may have asked already.)
TEST_F(FormMainTest, AListeningScreenReaderHearsResultsAndCopies)
{
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETSCREENREADER, TRUE, nullptr, 0));
    struct TScreenReaderStops {
        ~TScreenReaderStops() { SystemParametersInfoW(SPI_SETSCREENREADER, FALSE, nullptr, 0); }
    } stops;

    Enter(L"129");
    WaitForAnnouncement(Form.Handle(), L"No bank program. B-Bank Program 129.");
    Enter(L"117");
    WaitForAnnouncement(Form.Handle(),
        L"Drum Set. MIDI-Program 96, B-Bank Program 117, Drums Channel 10, SysEx message ready to copy");

    const HWND button = Control(design::SpeedButton1);
    Click(button, 5, 5);
    EXPECT_EQ(Announced(Form.Handle()), std::optional<std::wstring>(L"SysEx message copied."));

    // Another thread holds the clipboard open until the click is over.
    struct THolder {
        HANDLE Opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE Release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        static DWORD WINAPI Hold(void* data)
        {
            auto* const self = static_cast<THolder*>(data);
            const bool held = OpenClipboard(nullptr) != FALSE;
            SetEvent(self->Opened);
            if (held) {
                WaitForSingleObject(self->Release, INFINITE);
                CloseClipboard();
            }
            return 0;
        }
    } holder;
    ASSERT_TRUE(holder.Opened != nullptr && holder.Release != nullptr);
    const HANDLE thread = CreateThread(nullptr, 0, &THolder::Hold, &holder, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(holder.Opened, INFINITE);
    Click(button, 5, 5);
    SetEvent(holder.Release);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(holder.Opened);
    CloseHandle(holder.Release);
    EXPECT_EQ(Announced(Form.Handle()),
        std::optional<std::wstring>(L"The clipboard could not be opened: the SysEx message was not copied."));
}

// Handles the window's messages, its timers' among them, for `milliseconds`.
void HandleMessagesFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
}

// A click on the arrow that points past an end moves nothing and says so at once, as the answer to
// that click; the result of the clicks before it, still waiting for the channel to rest, is not said
// after it. Each click says it again; an arrow held at the end, once.
TEST_F(FormMainTest, AnArrowPastTheEndSaysSoAtOnce)
{
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETSCREENREADER, TRUE, nullptr, 0));
    struct TScreenReaderStops {
        ~TScreenReaderStops() { SystemParametersInfoW(SPI_SETSCREENREADER, FALSE, nullptr, 0); }
    } stops;
    struct Case {
        bool Up;
        int ClicksToTheEnd;
        const wchar_t* Sentence;
    };
    constexpr Case cases[]{
        {true, design::LastChannel - design::StartChannel, L"Drums Channel 16 is the last channel."},
        {false, design::LastChannel - design::FirstChannel, L"Drums Channel 1 is the first channel."},
    };
    const HWND upDown = Control(design::UDCh);
    RECT client;
    GetClientRect(upDown, &client);
    // The live region's text wiped, so that each saying shows.
    const auto wipe = [this] {
        for (HWND child = GetWindow(Form.Handle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgCtrlID(child) == 0)
                SetWindowTextW(child, L"");
    };
    Enter(L"117");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Up ? "up at 16" : "down at 1");
        for (int click = 0; click < c.ClicksToTheEnd; ++click)
            ClickArrow(c.Up);
        ClickArrow(c.Up);
        EXPECT_EQ(Announced(Form.Handle()), std::optional<std::wstring>(c.Sentence));
        HandleMessagesFor(3 * design::AnnouncementRestMs);
        EXPECT_EQ(Announced(Form.Handle()), std::optional<std::wstring>(c.Sentence));

        wipe();
        ClickArrow(c.Up);
        EXPECT_EQ(Announced(Form.Handle()), std::optional<std::wstring>(c.Sentence)) << "a second click";
        const LPARAM onArrow = MAKELPARAM(client.right / 2, c.Up ? client.bottom / 4 : client.bottom * 3 / 4);
        wipe();
        SendMessageW(upDown, WM_LBUTTONDOWN, MK_LBUTTON, onArrow);
        EXPECT_EQ(Announced(Form.Handle()), std::optional<std::wstring>(c.Sentence)) << "a press";
        wipe();
        // Long enough for the control's auto-repeat to step several times.
        HandleMessagesFor(1500);
        SendMessageW(upDown, WM_LBUTTONUP, 0, onArrow);
        EXPECT_EQ(Announced(Form.Handle()), std::optional<std::wstring>(L"")) << "an arrow held";
    }
    EXPECT_EQ(Shown(design::LCDCh), " 1");
}

TEST_F(FormMainTest, TabMovesBetweenTheTwoFieldsOnly)
{
    const auto tab = [this] {
        MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(Form.Handle(), &key));
    };
    SetFocus(Control(design::EditNr));
    tab();
    EXPECT_EQ(GetFocus(), Control(design::EditNr)) << "in the bank view the number field is the only stop";
    Enter(L"117");
    tab();
    EXPECT_EQ(GetFocus(), Control(design::EditD10));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Control(design::EditD10), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
        reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, std::string(DrumMessageChannel10).size()) << "entered by Tab, it selects all";
    tab();
    EXPECT_EQ(GetFocus(), Control(design::EditNr));
}

TEST_F(FormMainTest, LinkOpensTheAddressOncePerClick)
{
    const HWND link = Control(design::TxtCopyright);
    Click(link, 2, 2);
    ASSERT_EQ(OpenedAddresses, std::vector<std::string>{std::string(HomepageUrl)});

    // A double-click counts once.
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    SendMessageW(link, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(OpenedAddresses.size(), 2u);

    // Pressed over it and released elsewhere is no click.
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 400));
    EXPECT_EQ(OpenedAddresses.size(), 2u);
}

TEST_F(FormMainTest, AFailingOpenerChangesNothing)
{
    TFormMain failing{[](const std::string& target) {
        RecordAddress(target);
        return false;
    }};
    failing.Show();
    Click(failing.Control(design::TxtCopyright), 2, 2);
    EXPECT_EQ(OpenedAddresses, std::vector<std::string>{std::string(HomepageUrl)}) << "the opener was asked";
    EXPECT_TRUE(IsWindowVisible(failing.Handle()));
    EXPECT_EQ(failing.Readout(design::LCDMIDI).Text(), "127");
    EXPECT_EQ(TextOf(failing.Control(design::EditNr)), L"0");
}

TEST_F(FormMainTest, EverythingScalesWithTheDotsPerInch)
{
    Form.ApplyDpi(144);
    RECT client;
    GetClientRect(Form.Handle(), &client);
    EXPECT_EQ(client.right, 461); // 307 * 1.5, rounded
    EXPECT_EQ(client.bottom, 327);

    const auto placeOf = [this](TControlId id) {
        RECT rect;
        GetWindowRect(Control(id), &rect);
        MapWindowPoints(nullptr, GetParent(Control(id)), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const RECT number = placeOf(design::EditNr);
    EXPECT_EQ(number.left, 336);
    EXPECT_EQ(number.top, 6);
    EXPECT_EQ(number.right - number.left, 110);
    EXPECT_EQ(number.bottom - number.top, 44);
    const RECT readout = placeOf(design::LCD16);
    EXPECT_EQ(readout.right - readout.left, 123);
    EXPECT_EQ(readout.bottom - readout.top, 42);

    LOGFONTW font{};
    GetObjectW(
        reinterpret_cast<HFONT>(SendMessageW(Control(design::EditNr), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -26); // 17 * 1.5, rounded
    EXPECT_EQ(font.lfWeight, FW_BOLD);

    EXPECT_EQ(IconWidth(Form.Handle(), ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, 144));
    EXPECT_EQ(IconWidth(Form.Handle(), ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, 144));
}

// Where a caption's text would be drawn, as its control draws it, with nothing clipped: the first and
// one past the last inked column, relative to the control's left edge.
std::pair<int, int> CaptionInk(HWND caption, bool link)
{
    RECT client;
    GetClientRect(caption, &client);
    const int width = client.right;
    const int height = client.bottom;
    // The control's box in the middle of a bitmap three times as wide.
    const HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 3 * width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 3 * width, height, WHITENESS);
    // The link's underline runs as far as the measured extent: its words are what count.
    LOGFONTW look{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0)), sizeof look, &look);
    look.lfUnderline = FALSE;
    const HFONT font = CreateFontIndirectW(&look);
    const HGDIOBJ previousFont = SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    std::wstring text = TextOf(caption);
    if (link) {
        TextOutW(memory, width, 0, text.c_str(), static_cast<int>(text.size()));
    } else {
        const bool centred = (GetWindowLongPtrW(caption, GWL_STYLE) & SS_TYPEMASK) == SS_CENTER;
        RECT box{width, 0, 2 * width, height};
        DrawTextW(memory, text.data(), static_cast<int>(text.size()), &box,
            DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | (centred ? DT_CENTER : DT_LEFT));
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int first = 3 * width;
    int last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x)
            if ((pixels[y * 3 * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    SelectObject(memory, previousFont);
    DeleteObject(font);
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return {first - width, last + 1 - width};
}

// The starts of the runs of neighbouring values, in order.
std::vector<int> RunStarts(const std::vector<int>& values)
{
    std::vector<int> starts;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (i == 0 || values[i - 1] != values[i] - 1)
            starts.push_back(values[i]);
    return starts;
}

// The distances between neighbouring starts, each once.
std::vector<int> Steps(const std::vector<int>& starts)
{
    std::vector<int> steps;
    for (std::size_t i = 1; i < starts.size(); ++i)
        if (std::find(steps.begin(), steps.end(), starts[i] - starts[i - 1]) == steps.end())
            steps.push_back(starts[i] - starts[i - 1]);
    return steps;
}

// At every scale each caption draws all of its text inside its box (the link's box ends with its
// text, so that its underline and its clicks do), no caption covers another control of its view or
// leaves its parent, captions side by side keep 8 pixels times the scale apart, the up-down has its
// scaled size, the copy picture is drawn at a whole scale, centred in its button, every readout's
// dots stand one pitch apart, the scale's, clear of the border, and the message's text sits where it
// sits at 96 dpi, scaled.
TEST_F(FormMainTest, CaptionsFitAndNothingOverlapsAtEveryScale)
{
    // 3 pixels times the scale to the nearest pixel where every readout's grid then fits inside its
    // border with a clear pixel on each side: at 144 dpi 5 would not.
    constexpr std::array<std::pair<int, int>, 4> Pitches{{{96, 3}, {120, 4}, {144, 4}, {192, 6}}};
    std::optional<double> designOffset;
    for (const auto& [dpi, pitch] : Pitches) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        Form.ApplyDpi(dpi);
        for (const bool drumView : {false, true}) {
            Enter(drumView ? L"117" : L"1");
            for (const design::TControlDesign& caption : design::Controls) {
                if (!design::IsCaption(caption))
                    continue;
                const HWND window = Control(caption.Id);
                if (!IsWindowVisible(window))
                    continue;
                SCOPED_TRACE(std::string(caption.Name));
                RECT client;
                GetClientRect(window, &client);
                const auto [first, end] = CaptionInk(window, caption.Kind == design::TControlKind::Link);
                EXPECT_GE(first, 0);
                EXPECT_LE(end, client.right);
                if (caption.Kind == design::TControlKind::Link) {
                    EXPECT_GE(end, client.right - 1) << "the link ends with its text";
                }

                const RECT place = PlaceInWindow(Form, caption.Id);
                RECT parent;
                GetClientRect(GetParent(window), &parent);
                MapWindowPoints(GetParent(window), Form.Handle(), reinterpret_cast<POINT*>(&parent), 2);
                EXPECT_GE(place.left, parent.left);
                EXPECT_LE(place.right, parent.right);
                for (const design::TControlDesign& other : design::Controls) {
                    if (other.Id == caption.Id || other.Parent != caption.Parent
                        || !IsWindowVisible(Control(other.Id)))
                        continue;
                    const RECT otherPlace = PlaceInWindow(Form, other.Id);
                    RECT common;
                    EXPECT_FALSE(IntersectRect(&common, &place, &otherPlace)) << "covers " << other.Name;
                    // A caption on its right on the same line: their texts read as two.
                    if (design::IsCaption(other) && other.Rect.Y == caption.Rect.Y
                        && other.Rect.X > caption.Rect.X) {
                        const auto [otherFirst, otherEnd] = CaptionInk(Control(other.Id), false);
                        const int gap = (otherPlace.left + otherFirst) - (place.left + end);
                        EXPECT_GE(gap, (8 * dpi + 95) / 96) << "apart from " << other.Name;
                    }
                }
            }
        }
        const RECT upDown = PlaceInWindow(Form, design::UDCh);
        EXPECT_EQ(upDown.right - upDown.left, MulDiv(16, dpi, 96));
        EXPECT_EQ(upDown.bottom - upDown.top, MulDiv(28, dpi, 96));

        // The picture's black and navy strokes span 15 of its 16 columns.
        const TCapture picture = CaptureClient(Form.Handle());
        const RECT button = PlaceInWindow(Form, design::SpeedButton1);
        int left = button.right;
        int right = button.left;
        for (int y = button.top; y < button.bottom; ++y) {
            for (int x = button.left; x < button.right; ++x) {
                const std::uint32_t pixel = picture.Pixels[static_cast<std::size_t>(y * picture.Width + x)];
                if (pixel == 0x000000 || pixel == 0x000084) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
            }
        }
        const int scale = std::max(1, dpi / 96);
        EXPECT_EQ(right - left, 15 * scale) << "a whole scale";
        EXPECT_LE(std::abs((left - button.left) - (button.right - (left + 16 * scale))), 1) << "centred";

        const std::uint32_t face = ToRgb(GetSysColor(COLOR_BTNFACE));
        const int line = std::max(1, MulDiv(1, dpi, 96));
        for (const TControlId readout : {design::LCDMIDI_Dr, design::LCDB_Dr, design::LCDCh}) {
            SCOPED_TRACE(std::string(design::DesignOf(readout).Name));
            const RECT box = PlaceInWindow(Form, readout);
            std::vector<int> columns;
            std::vector<int> rows;
            for (int x = box.left + line; x < box.right - line; ++x)
                for (int y = box.top + line; y < box.bottom - line; ++y)
                    if (picture.Pixels[static_cast<std::size_t>(y * picture.Width + x)] != face) {
                        columns.push_back(x);
                        break;
                    }
            for (int y = box.top + line; y < box.bottom - line; ++y)
                for (int x = box.left + line; x < box.right - line; ++x)
                    if (picture.Pixels[static_cast<std::size_t>(y * picture.Width + x)] != face) {
                        rows.push_back(y);
                        break;
                    }
            ASSERT_FALSE(columns.empty());
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(Steps(RunStarts(columns)), std::vector<int>{pitch}) << "across";
            EXPECT_EQ(Steps(RunStarts(rows)), std::vector<int>{pitch}) << "down";
            EXPECT_GT(columns.front(), box.left + line) << "a clear pixel inside the border";
            EXPECT_LT(columns.back(), box.right - line - 1) << "a clear pixel inside the border";
            EXPECT_GT(rows.front(), box.top + line) << "a clear pixel inside the border";
            EXPECT_LT(rows.back(), box.bottom - line - 1) << "a clear pixel inside the border";
        }

        // The message's text, dark on the field, from its top row to its bottom one.
        const RECT field = PlaceInWindow(Form, design::EditD10);
        std::vector<int> textRows;
        for (int y = field.top + 3; y < field.bottom - 3; ++y)
            for (int x = field.left + 3; x < field.right - 3; ++x)
                if (picture.Pixels[static_cast<std::size_t>(y * picture.Width + x)] == 0x000000) {
                    textRows.push_back(y);
                    break;
                }
        ASSERT_FALSE(textRows.empty());
        const double offset
            = (textRows.front() + textRows.back() + 1) / 2.0 - (field.top + field.bottom) / 2.0;
        if (!designOffset)
            designOffset = offset;
        EXPECT_LE(std::abs(offset - *designOffset * dpi / 96), 1.0)
            << "the message's text " << offset << " pixels from the field's middle";
    }
}

bool HighContrast = false;

// The system's colours of a dark high-contrast scheme, as Windows' own "High Contrast Black" has them,
// while it lives; the colours before it come back at its end.
class TDarkHighContrast {
public:
    TDarkHighContrast()
    {
        for (std::size_t i = 0; i < Elements.size(); ++i)
            FSaved[i] = GetSysColor(Elements[i]);
        HighContrast = true;
        SetSysColors(static_cast<int>(Elements.size()), Elements.data(), Colours.data());
    }
    ~TDarkHighContrast()
    {
        HighContrast = false;
        SetSysColors(static_cast<int>(Elements.size()), Elements.data(), FSaved.data());
    }
    TDarkHighContrast(const TDarkHighContrast&) = delete;
    TDarkHighContrast& operator=(const TDarkHighContrast&) = delete;

    static constexpr std::array<int, 10> Elements{COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_HOTLIGHT, COLOR_WINDOW,
        COLOR_WINDOWTEXT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_GRAYTEXT, COLOR_HIGHLIGHT,
        COLOR_HIGHLIGHTTEXT};
    static constexpr std::array<COLORREF, 10> Colours{RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 0),
        RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(63, 242, 0),
        RGB(26, 235, 255), RGB(0, 0, 0)};

private:
    std::array<COLORREF, 10> FSaved{};
};

// The link, the copy picture and the readouts' lit dots follow a high-contrast scheme as it comes
// and goes while the window runs. With VELMORA_HIGH_CONTRAST_PICTURE set, the window in the scheme
// is saved there as a PPM picture.
TEST(FormMainColours, FollowAHighContrastSchemeWhileRunning)
{
    TFormMain form{&RecordAddress, [] { return HighContrast; }};
    form.Show();
    SetForegroundWindow(form.Handle());
    SendMessageW(form.Control(design::EditNr), EM_SETSEL, 0, -1);
    SendMessageW(form.Control(design::EditNr), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"117"));
    const RECT link = PlaceInWindow(form, design::TxtCopyright);
    const RECT button = PlaceInWindow(form, design::SpeedButton1);
    const RECT readout = PlaceInWindow(form, design::LCDB_Dr);
    // The group's caption, where its text interrupts the frame's top line.
    RECT caption = PlaceInWindow(form, design::GroupDrum);
    caption = {caption.left + 10, caption.top + 1, caption.left + 40, caption.top + 12};
    constexpr std::uint32_t Blue = 0x0000FF;
    constexpr std::uint32_t Navy = 0x000084;
    constexpr std::uint32_t Yellow = 0xFFFF00;
    constexpr std::uint32_t White = 0xFFFFFF;
    constexpr std::uint32_t Black = 0x000000;

    const TCapture designed = CaptureClient(form.Handle());
    EXPECT_TRUE(designed.Has(link, Blue));
    EXPECT_TRUE(designed.Has(button, Navy));
    EXPECT_TRUE(designed.Has(readout, Yellow));
    EXPECT_TRUE(designed.Has(caption, Black));
    {
        const TDarkHighContrast scheme;
        // Sent to every window by SetSysColors too; the window needs nothing else to follow.
        SendMessageW(form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
        const TCapture dark = CaptureClient(form.Handle());
        EXPECT_TRUE(dark.Has(link, Yellow)) << "the system's hyperlink colour";
        EXPECT_FALSE(dark.Has(link, Blue));
        EXPECT_TRUE(dark.Has(button, White)) << "the button text colour";
        EXPECT_FALSE(dark.Has(button, Navy));
        EXPECT_TRUE(dark.Has(caption, White)) << "the group's caption in the scheme's text colour";
        EXPECT_TRUE(dark.Has(readout, White)) << "lit dots in the button text colour";
        EXPECT_FALSE(dark.Has(readout, Yellow));
        // A window that opens in the scheme shows it as well.
        TFormMain opened{&RecordAddress, [] { return HighContrast; }};
        opened.Show();
        SendMessageW(opened.Control(design::EditNr), EM_SETSEL, 0, -1);
        SendMessageW(opened.Control(design::EditNr), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"117"));
        const TCapture openedDark = CaptureClient(opened.Handle());
        EXPECT_TRUE(openedDark.Has(caption, White)) << "the group's caption in a window opened in the scheme";
        EXPECT_TRUE(openedDark.Has(link, Yellow));
        const RECT face{0, design::ClientHeight - 3, design::ClientWidth, design::ClientHeight};
        EXPECT_FALSE(openedDark.Has(face, White)) << "the face below the link in the scheme's black";
        EXPECT_FALSE(dark.Has(face, White)) << "the face below the link in the scheme's black";
        if (const char* picture = std::getenv("VELMORA_HIGH_CONTRAST_PICTURE"))
            openedDark.Save(picture);
    }
    SendMessageW(form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    const TCapture again = CaptureClient(form.Handle());
    EXPECT_TRUE(again.Has(link, Blue));
    EXPECT_TRUE(again.Has(button, Navy));
    EXPECT_TRUE(again.Has(readout, Yellow));
    EXPECT_TRUE(again.Has(caption, Black)) << "the group's caption as designed again";
}

// Where a window was each time it was moved or sized, as its own messages tell; the window watched
// is `WatchedWindow`.
HWND WatchedWindow = nullptr;
std::vector<POINT> WatchedCorners;

LRESULT CALLBACK NoteEachPlace(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* const call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == WatchedWindow && call->message == WM_WINDOWPOSCHANGED) {
        RECT place;
        GetWindowRect(call->hwnd, &place);
        WatchedCorners.push_back({place.left, place.top});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The window moved to a screen of another dpi, as Windows tells it: first the size it wants there,
// then the rectangle that the system suggests from that size.
TEST_F(FormMainTest, ADpiChangeTakesTheSuggestedPlaceAndChangingBackRestoresEverything)
{
    const HWND form = Form.Handle();
    const auto frameOf = [](HWND window) {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect;
    };
    const auto clientOf = [](HWND window) {
        RECT rect;
        GetClientRect(window, &rect);
        return SIZE{rect.right, rect.bottom};
    };
    const auto moveTo = [form](int dpi, POINT corner) {
        SIZE size{};
        EXPECT_TRUE(SendMessageW(
            form, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi), reinterpret_cast<LPARAM>(&size)));
        RECT suggested{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
        SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    };
    std::vector<RECT> controlsBefore;
    for (const design::TControlDesign& control : design::Controls)
        controlsBefore.push_back(frameOf(Control(control.Id)));
    const RECT before = frameOf(form);
    const SIZE clientBefore = clientOf(form);
    ASSERT_EQ(clientBefore.cx, design::ClientWidth);

    // Never sized where it was and moved afterwards: at a screen's edge that can carry it over and
    // back.
    WatchedWindow = form;
    WatchedCorners.clear();
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &NoteEachPlace, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    moveTo(144, {200, 150});
    UnhookWindowsHookEx(hook);
    EXPECT_FALSE(WatchedCorners.empty());
    for (const POINT corner : WatchedCorners)
        EXPECT_TRUE(corner.x == 200 && corner.y == 150) << "a step at " << corner.x << "," << corner.y;
    const RECT moved = frameOf(form);
    EXPECT_EQ(moved.left, 200);
    EXPECT_EQ(moved.top, 150);
    EXPECT_EQ(clientOf(form).cx, 461); // 307 * 1.5, rounded
    EXPECT_EQ(clientOf(form).cy, 327);

    moveTo(96, {before.left, before.top});
    const RECT back = frameOf(form);
    EXPECT_EQ(back.left, before.left);
    EXPECT_EQ(back.top, before.top);
    EXPECT_EQ(back.right, before.right) << "the frame grew";
    EXPECT_EQ(back.bottom, before.bottom) << "the frame grew";
    EXPECT_EQ(clientOf(form).cx, clientBefore.cx);
    EXPECT_EQ(clientOf(form).cy, clientBefore.cy);
    for (std::size_t index = 0; index < design::Controls.size(); ++index) {
        const RECT now = frameOf(Control(design::Controls[index].Id));
        EXPECT_TRUE(EqualRect(&now, &controlsBefore[index]))
            << design::Controls[index].Name << " moved or grew";
    }
}

// Refuses to make the child window that comes `RefusedChild` after the first, from zero; -1 refuses
// none. `ChildrenMade` counts the children asked for.
int RefusedChild = -1;
int ChildrenMade = 0;

LRESULT CALLBACK RefuseOneChild(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto* const create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        if ((create->lpcs->style & WS_CHILD) != 0 && ChildrenMade++ == RefusedChild)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A control that the system will not make, any one of them, leaves no window behind, never a
// half-made one that fails later: the null handle on which WinMain ends with status 1.
TEST(FormMainCreation, AControlThatCannotBeMadeLeavesNoWindow)
{
    const HHOOK hook = SetWindowsHookExW(WH_CBT, &RefuseOneChild, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    RefusedChild = -1;
    ChildrenMade = 0;
    {
        const TFormMain whole{&RecordAddress};
        EXPECT_NE(whole.Handle(), nullptr);
    }
    const int children = ChildrenMade;
    EXPECT_GE(children, static_cast<int>(design::ControlCount));
    for (RefusedChild = 0; RefusedChild < children; ++RefusedChild) {
        SCOPED_TRACE(testing::Message() << "child " << RefusedChild << " refused");
        ChildrenMade = 0;
        const TFormMain broken{&RecordAddress};
        EXPECT_EQ(broken.Handle(), nullptr);
        EXPECT_EQ(FindWindowW(WindowClassName.data(), nullptr), nullptr);
    }
    UnhookWindowsHookEx(hook);
}

} // namespace
} // namespace velmora
