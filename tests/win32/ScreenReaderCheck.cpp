// Reads the running velmora.exe as a screen reader does, from another process through MSAA: every
// control's name, the link's role and the channel arrows' names, and each readout's role, state and
// value, for a few entries typed into the number field, with the value-change announcement of each
// readout that changed and the live region's announcement of the whole result once the entry rests,
// or of an entry that names no program as none; the live region's confirmation of a copy; the copy
// button and the channel arrows as push buttons that a screen reader presses; and the live region's
// word that the channel is at its end, for a press of the arrow that points past it.
#include "Design.h"
#include "FormEvents.h"
#include "Main.h"

#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;
using velmora::design::TControlId;
namespace design = velmora::design;

namespace {

using velmora::Narrow;

// Bounds against a program that hangs; no check depends on how fast anything is.
constexpr DWORD StartLimitMs = 60'000;
constexpr DWORD AnswerLimitMs = 30'000;

// One input per kind of answer, typed in this order after the start state.
struct TEntry {
    std::string_view Text;
    std::string_view What;
};
constexpr TEntry Entries[]{
    {"120", "a drum set"},
    {"5", "a bank program"},
    {"12a", "a refused entry"},
    {"129", "a number past the bank"},
};

// Entered after them, for the channel's arrows to be pressed up to their end.
constexpr TEntry DrumSetAgain{"117", "a drum set again"};

constexpr std::string_view NoProgram = "No bank program";

// What a screen reader presses in the drum-set view, in this order, through the default action: the
// copy button, and each channel arrow, which steps the channel by one; up first, so that the channel
// ends where it started.
struct TPress {
    TControlId Control;
    LONG Child;
    std::string_view What;
    bool Copies;
    int ChannelStep;
};
constexpr TPress Presses[]{
    {design::SpeedButton1, CHILDID_SELF, "the copy button", true, 0},
    {design::UDCh, 1, "the channel's up arrow", false, +1},
    {design::UDCh, 2, "the channel's down arrow", false, -1},
};
constexpr std::wstring_view PressAction = L"Press";

int GFailures = 0;

void Expect(bool holds, const std::string& what)
{
    if (!holds) {
        ++GFailures;
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    }
}

// A text answer as UTF-8; nothing when the question failed.
std::optional<std::string> AskText(
    IAccessible& object, HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR*), VARIANT child)
{
    BSTR text = nullptr;
    if (FAILED((object.*question)(child, &text)))
        return std::nullopt;
    std::string utf8 = Narrow({text != nullptr ? text : L"", text != nullptr ? SysStringLen(text) : 0});
    SysFreeString(text);
    return utf8;
}

std::string Shown(const std::optional<std::string>& text)
{
    return text ? "\"" + *text + "\"" : "no answer";
}

VARIANT Self()
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// What a screen reader hears of one object.
struct TReading {
    std::optional<std::string> Name;
    std::optional<std::string> Value;
    std::optional<LONG> Role;
    std::optional<LONG> State;
};

TReading Read(IAccessible& object, VARIANT child)
{
    TReading reading;
    reading.Name = AskText(object, &IAccessible::get_accName, child);
    reading.Value = AskText(object, &IAccessible::get_accValue, child);
    VARIANT answer{};
    if (SUCCEEDED(object.get_accRole(child, &answer)) && answer.vt == VT_I4)
        reading.Role = answer.lVal;
    VariantClear(&answer);
    if (SUCCEEDED(object.get_accState(child, &answer)) && answer.vt == VT_I4)
        reading.State = answer.lVal;
    VariantClear(&answer);
    return reading;
}

// An announcement heard from the program, with what its object says as it arrives: the value of a
// readout that changed, the name of the live region.
struct TAnnouncement {
    HWND Window;
    LONG Object;
    LONG Child;
    std::optional<std::string> Text;
};
std::vector<TAnnouncement> GAnnouncements;
std::vector<TAnnouncement> GLiveAnnouncements;

TAnnouncement Hear(
    HWND window, LONG object, LONG child, HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR*))
{
    TAnnouncement announcement{window, object, child, std::nullopt};
    ComPtr<IAccessible> source;
    VARIANT sourceChild{};
    if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &source, &sourceChild))) {
        announcement.Text = AskText(*source.Get(), question, sourceChild);
        VariantClear(&sourceChild);
    }
    return announcement;
}

void CALLBACK OnValueChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    GAnnouncements.push_back(Hear(window, object, child, &IAccessible::get_accValue));
}

void CALLBACK OnLiveRegionChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    GLiveAnnouncements.push_back(Hear(window, object, child, &IAccessible::get_accName));
}

// Handles the messages that have arrived, announcements included.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

struct TProgram {
    PROCESS_INFORMATION Process{};
    HWND Form = nullptr;
    std::map<TControlId, HWND> Controls;
};

// The process's visible top-level window, once it has one.
HWND FindForm(DWORD processId)
{
    struct TSearch {
        DWORD ProcessId;
        HWND Found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search.ProcessId || !IsWindowVisible(window)
                || GetWindow(window, GW_OWNER) != nullptr)
                return TRUE;
            search.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Every child window of the form by the design control it is, as its id says.
std::map<TControlId, HWND> FindControls(HWND form)
{
    std::map<TControlId, HWND> controls;
    EnumChildWindows(
        form,
        [](HWND window, LPARAM data) -> BOOL {
            for (const auto& control : design::Controls)
                if (GetDlgCtrlID(window) == velmora::ControlId(control.Id))
                    reinterpret_cast<std::map<TControlId, HWND>*>(data)->emplace(control.Id, window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

std::optional<TProgram> Start(const std::wstring& path)
{
    TProgram program;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &program.Process)) {
        std::fprintf(stderr, "Cannot start %s: error %lu\n", Narrow(path).c_str(), GetLastError());
        return std::nullopt;
    }
    WaitForInputIdle(program.Process.hProcess, StartLimitMs);
    const ULONGLONG deadline = GetTickCount64() + StartLimitMs;
    while ((program.Form = FindForm(program.Process.dwProcessId)) == nullptr && GetTickCount64() < deadline)
        if (WaitForSingleObject(program.Process.hProcess, 50) == WAIT_OBJECT_0)
            break;
    if (program.Form == nullptr) {
        std::fprintf(stderr, "velmora.exe showed no window\n");
        TerminateProcess(program.Process.hProcess, 1);
        return std::nullopt;
    }
    program.Controls = FindControls(program.Form);
    bool complete = true;
    for (const auto& control : design::Controls)
        if (!program.Controls.contains(control.Id)) {
            std::fprintf(stderr, "%s is no child window with its id\n", std::string(control.Name).c_str());
            complete = false;
        }
    if (!complete) {
        TerminateProcess(program.Process.hProcess, 1);
        return std::nullopt;
    }
    return program;
}

void Stop(TProgram& program)
{
    PostMessageW(program.Form, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(program.Process.hProcess, AnswerLimitMs) != WAIT_OBJECT_0) {
        Expect(false, "velmora.exe ends when its window is closed");
        TerminateProcess(program.Process.hProcess, 1);
    }
    CloseHandle(program.Process.hThread);
    CloseHandle(program.Process.hProcess);
}

// The object a screen reader gets for a control's client area, checked to lead back to the control.
ComPtr<IAccessible> ClientObject(HWND control, std::string_view name)
{
    ComPtr<IAccessible> object;
    if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, IID_PPV_ARGS(&object)))) {
        Expect(false, std::string(name) + " gives a client object");
        return nullptr;
    }
    HWND window = nullptr;
    Expect(SUCCEEDED(WindowFromAccessibleObject(object.Get(), &window)) && window == control,
        std::string(name) + "'s object leads back to its window");
    return object;
}

VARIANT Child(LONG id)
{
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A control that is no readout is called what its design says, or else by its text. The link is a
// link; the channel's arrows are its two children, buttons called for what they change.
void CheckNames(const TProgram& program)
{
    if (const ComPtr<IAccessible> link
        = ClientObject(program.Controls.at(design::TxtCopyright), "TxtCopyright"))
        Expect(Read(*link.Get(), Self()).Role == ROLE_SYSTEM_LINK, "the link has the link role");
    if (const ComPtr<IAccessible> upDown = ClientObject(program.Controls.at(design::UDCh), "UDCh")) {
        long count = 0;
        Expect(SUCCEEDED(upDown->get_accChildCount(&count)) && count == 2,
            "the channel selector has two arrows, not " + std::to_string(count));
        const std::pair<LONG, std::string_view> arrows[]{
            {1, design::ChannelUpName}, {2, design::ChannelDownName}};
        for (const auto& [id, name] : arrows) {
            const TReading arrow = Read(*upDown.Get(), Child(id));
            Expect(arrow.Name == name,
                "arrow " + std::to_string(id) + " is called \"" + std::string(name) + "\", not "
                    + Shown(arrow.Name));
            Expect(arrow.Role == ROLE_SYSTEM_PUSHBUTTON, "arrow " + std::to_string(id) + " is a button");
        }
    }
    for (const auto& control : design::Controls) {
        if (control.Kind == design::Readout)
            continue;
        const ComPtr<IAccessible> object = ClientObject(program.Controls.at(control.Id), control.Name);
        if (object == nullptr)
            continue;
        const std::string expected(control.AccessibleName.empty() ? control.Text : control.AccessibleName);
        const TReading reading = Read(*object.Get(), Self());
        Expect(reading.Name == expected,
            std::string(control.Name) + " is called \"" + expected + "\", not " + Shown(reading.Name));
    }
}

// Every readout against the answer, read from outside as a screen reader does.
void CheckReadouts(const TProgram& program, const velmora::TFormAnswer& answer, std::string_view what)
{
    for (const auto& [id, shown] : answer.Readouts) {
        const design::TControlDesign& control = design::DesignOf(id);
        const std::string readout = std::string(control.Name) + " after " + std::string(what);
        const ComPtr<IAccessible> object = ClientObject(program.Controls.at(id), control.Name);
        if (object == nullptr)
            continue;
        const TReading reading = Read(*object.Get(), Self());
        const bool hidden = (control.Parent == design::GroupDrum) != answer.DrumView;
        const std::string value(velmora::ReadoutValue(shown));
        Expect(reading.Name == control.AccessibleName,
            readout + " is called \"" + std::string(control.AccessibleName) + "\", not "
                + Shown(reading.Name));
        Expect(reading.Role == ROLE_SYSTEM_STATICTEXT, readout + " is static text");
        Expect(reading.State && (*reading.State & STATE_SYSTEM_READONLY) != 0, readout + " is read-only");
        Expect(reading.State && ((*reading.State & STATE_SYSTEM_INVISIBLE) != 0) == hidden,
            readout + (hidden ? " is invisible in the other view" : " is visible"));
        Expect(reading.Value == value, readout + " reads \"" + value + "\", not " + Shown(reading.Value));
    }
}

// The live region's announcements after `before`, once there is one.
void WaitForLiveAnnouncement(const std::string& what, std::size_t before)
{
    const ULONGLONG deadline = GetTickCount64() + AnswerLimitMs;
    Pump();
    while (GLiveAnnouncements.size() == before && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        Pump();
    }
    Expect(GLiveAnnouncements.size() > before, "after " + what + " the live region announces");
}

// Once the entry rests, the live region announces the result: every number that the shown readouts
// show, after its caption; for an entry that names no program, that it names none and the number it
// was taken for. `before` announcements were heard before the entry.
void CheckLiveAnnouncement(const velmora::TFormAnswer& after, const std::string& what, std::size_t before)
{
    const auto holdsAll = [&](const std::optional<std::string>& name) {
        if (!name)
            return false;
        if (!after.BankProgram) {
            const auto bankNumber = std::find_if(after.Readouts.begin(), after.Readouts.end(),
                [](const velmora::TReadoutText& readout) { return readout.Readout == design::LCDB; });
            const std::string said = std::string(design::DesignOf(design::LCDB).AccessibleName) + " "
                + std::string(velmora::ReadoutValue(bankNumber->Text)) + ".";
            return name->starts_with(NoProgram) && name->ends_with(" " + said);
        }
        if (name->find(NoProgram) != std::string::npos)
            return false;
        for (const auto& [id, shown] : after.Readouts) {
            const design::TControlDesign& control = design::DesignOf(id);
            if ((control.Parent == design::GroupDrum) != after.DrumView)
                continue;
            const std::string said
                = std::string(control.AccessibleName) + " " + std::string(velmora::ReadoutValue(shown));
            // The number whole: followed by the next part or the end.
            const std::size_t at = name->find(said);
            if (at == std::string::npos
                || (at + said.size() < name->size() && (*name)[at + said.size()] != ','))
                return false;
        }
        return true;
    };
    WaitForLiveAnnouncement(what, before);
    for (std::size_t i = before; i < GLiveAnnouncements.size(); ++i) {
        const TAnnouncement& announcement = GLiveAnnouncements[i];
        std::printf("after %s the live region says %s\n", what.c_str(), Shown(announcement.Text).c_str());
        Expect(announcement.Object == OBJID_CLIENT && announcement.Child == CHILDID_SELF,
            "the live announcement names a window's client area");
        Expect(holdsAll(announcement.Text),
            "after " + what + " the live region says every shown number after its caption, not "
                + Shown(announcement.Text));
    }
}

// Types an entry from outside, as the field's whole text, and checks the readouts and their
// announcements: one for each readout whose text changed, none for the others.
void CheckEntry(const TProgram& program, const TEntry& entry, const velmora::TFormAnswer& before)
{
    const velmora::TFormAnswer after = velmora::AnswerEntry(entry.Text, design::StartChannel);
    const std::string what = std::string(entry.What) + " (\"" + std::string(entry.Text) + "\")";

    GAnnouncements.clear();
    const std::size_t liveBefore = GLiveAnnouncements.size();
    const std::wstring text(entry.Text.begin(), entry.Text.end());
    DWORD_PTR result = 0;
    Expect(SendMessageTimeoutW(program.Controls.at(design::EditNr), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, AnswerLimitMs, &result)
            != 0,
        "the number field takes " + what);

    // The window announces while it handles the new text, so every announcement is queued by now;
    // waiting for the expected ones as well keeps the check sound where delivery lags.
    std::set<HWND> changed;
    for (std::size_t i = 0; i < after.Readouts.size(); ++i)
        if (after.Readouts[i].Text != before.Readouts[i].Text)
            changed.insert(program.Controls.at(after.Readouts[i].Readout));
    const auto announced = [&](HWND window) {
        for (const TAnnouncement& announcement : GAnnouncements)
            if (announcement.Window == window)
                return true;
        return false;
    };
    const ULONGLONG deadline = GetTickCount64() + AnswerLimitMs;
    Pump();
    while (!std::all_of(changed.begin(), changed.end(), announced) && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        Pump();
    }

    Expect(!changed.empty(), what + " changes a readout");
    for (const auto& [id, shown] : after.Readouts) {
        const HWND window = program.Controls.at(id);
        const std::string readout = std::string(design::DesignOf(id).Name) + " after " + what;
        const std::string value(velmora::ReadoutValue(shown));
        bool any = false;
        for (const TAnnouncement& announcement : GAnnouncements) {
            if (announcement.Window != window)
                continue;
            any = true;
            Expect(announcement.Object == OBJID_CLIENT && announcement.Child == CHILDID_SELF,
                readout + ": the announcement names the readout's client area");
            Expect(announcement.Text == value,
                readout + ": the announced object reads \"" + value + "\", not " + Shown(announcement.Text));
        }
        Expect(any == changed.contains(window),
            readout + (any ? " is announced though its text stayed" : " changed without an announcement"));
    }
    CheckReadouts(program, after, what);
    CheckLiveAnnouncement(after, what, liveBefore);
}

// A click on the copy button, as the mouse sends it, is confirmed at once by the live region.
void CheckCopy(const TProgram& program)
{
    const std::size_t before = GLiveAnnouncements.size();
    const HWND button = program.Controls.at(design::SpeedButton1);
    DWORD_PTR result = 0;
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP})
        Expect(SendMessageTimeoutW(button, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                   MAKELPARAM(5, 5), SMTO_ABORTIFHUNG, AnswerLimitMs, &result)
                != 0,
            "the copy button takes a click");
    WaitForLiveAnnouncement("a click on the copy button", before);
    for (std::size_t i = before; i < GLiveAnnouncements.size(); ++i) {
        const std::optional<std::string>& said = GLiveAnnouncements[i].Text;
        std::printf("after a click on the copy button the live region says %s\n", Shown(said).c_str());
        Expect(said && said->find("copied") != std::string::npos,
            "a click on the copy button is confirmed, not " + Shown(said));
    }
}

// Each press is a push button whose default action is "Press", and doing it from outside does what a
// click does: the live region then says that the message was copied, or the result on the new channel.
void CheckPresses(const TProgram& program, std::string_view entry)
{
    int channel = design::StartChannel;
    for (const TPress& press : Presses) {
        const std::string what(press.What);
        const ComPtr<IAccessible> object
            = ClientObject(program.Controls.at(press.Control), design::DesignOf(press.Control).Name);
        if (object == nullptr)
            continue;
        const VARIANT child = press.Child == CHILDID_SELF ? Self() : Child(press.Child);
        Expect(Read(*object.Get(), child).Role == ROLE_SYSTEM_PUSHBUTTON, what + " is a push button");
        BSTR action = nullptr;
        Expect(SUCCEEDED(object->get_accDefaultAction(child, &action)) && action != nullptr
                && std::wstring_view(action, SysStringLen(action)) == PressAction,
            what + "'s default action is \"Press\"");
        SysFreeString(action);

        channel += press.ChannelStep;
        const velmora::TFormAnswer answer = velmora::AnswerEntry(entry, channel);
        const std::size_t length = answer.Message ? answer.Message->size() : 0;
        const std::string said = press.Copies ? velmora::CopyAnnouncement(length, {0, length}, true)
                                              : velmora::Announcement(answer);
        const std::size_t before = GLiveAnnouncements.size();
        Expect(SUCCEEDED(object->accDoDefaultAction(child)), "a screen reader presses " + what);
        WaitForLiveAnnouncement("a press of " + what, before);
        for (std::size_t i = before; i < GLiveAnnouncements.size(); ++i) {
            const std::optional<std::string>& heard = GLiveAnnouncements[i].Text;
            std::printf("after a press of %s the live region says %s\n", what.c_str(), Shown(heard).c_str());
            Expect(heard == said,
                "after a press of " + what + " the live region says \"" + said + "\", not " + Shown(heard));
        }
    }
}

// The channel's up arrow pressed up to the last channel and once more, each press as soon as the last
// one is made: the press past the end says so at once, and that is the last the live region says,
// though the result on the last channel was still waiting for the channel to rest. Gives how many
// announcements were heard, which only a slow machine makes more than one.
std::size_t CheckPressPastTheEnd(const TProgram& program)
{
    const ComPtr<IAccessible> upDown = ClientObject(program.Controls.at(design::UDCh), "UDCh");
    if (upDown == nullptr)
        return 0;
    const std::size_t before = GLiveAnnouncements.size();
    for (int channel = design::StartChannel; channel <= design::LastChannel; ++channel)
        Expect(SUCCEEDED(upDown->accDoDefaultAction(Child(1))), "a screen reader presses the up arrow");
    const std::string said = velmora::ChannelEndAnnouncement(design::LastChannel);
    const auto heard = [&] {
        return static_cast<std::size_t>(std::count_if(
            GLiveAnnouncements.begin() + static_cast<std::ptrdiff_t>(before), GLiveAnnouncements.end(),
            [&](const TAnnouncement& announcement) { return announcement.Text == said; }));
    };
    const ULONGLONG deadline = GetTickCount64() + AnswerLimitMs;
    Pump();
    while (heard() == 0 && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        Pump();
    }
    // Long past the rest, so that a result still waiting would have been said.
    const ULONGLONG rested = GetTickCount64() + 3 * design::AnnouncementRestMs;
    while (GetTickCount64() < rested) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        Pump();
    }
    for (std::size_t i = before; i < GLiveAnnouncements.size(); ++i)
        std::printf("after a press of the up arrow past the end the live region says %s\n",
            Shown(GLiveAnnouncements[i].Text).c_str());
    Expect(heard() == 1, "a press of the up arrow past the end says \"" + said + "\" once");
    Expect(GLiveAnnouncements.size() > before && GLiveAnnouncements.back().Text == said,
        "after a press of the up arrow past the end the live region says \"" + said + "\" last");
    return GLiveAnnouncements.size() - before;
}

// A screen reader that has told the system it runs hears the first result, though it has asked the
// window for no object yet, as one started after the window: the program is started afresh.
void CheckHeardWhileAScreenReaderRuns(const std::wstring& path)
{
    Expect(SystemParametersInfoW(SPI_SETSCREENREADER, TRUE, nullptr, SPIF_SENDCHANGE) != FALSE,
        "the system takes it that a screen reader runs");
    if (std::optional<TProgram> program = Start(path)) {
        const HWINEVENTHOOK liveHook
            = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                &OnLiveRegionChange, program->Process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        const std::size_t before = GLiveAnnouncements.size();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(program->Controls.at(design::EditNr), WM_SETTEXT, 0,
            reinterpret_cast<LPARAM>(L"42"), SMTO_ABORTIFHUNG, AnswerLimitMs, &result);
        const std::string what = "the first entry while a screen reader runs that has asked for nothing";
        WaitForLiveAnnouncement(what, before);
        for (std::size_t i = before; i < GLiveAnnouncements.size(); ++i)
            std::printf("after %s the live region says %s\n", what.c_str(),
                Shown(GLiveAnnouncements[i].Text).c_str());
        if (liveHook != nullptr)
            UnhookWinEvent(liveHook);
        Stop(*program);
    }
    SystemParametersInfoW(SPI_SETSCREENREADER, FALSE, nullptr, SPIF_SENDCHANGE);
}

// Before any entry the window shows the design's texts, which are no answer of the conversion.
velmora::TFormAnswer StartState()
{
    velmora::TFormAnswer start;
    for (std::size_t i = 0; i < start.Readouts.size(); ++i) {
        const TControlId id = velmora::ReadoutWriteOrder[i];
        start.Readouts[i] = {id, std::string(design::DesignOf(id).Text)};
    }
    return start;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: velmora_screen_reader_check PATH-TO-VELMORA.EXE\n");
        return 2;
    }
    // Announcements come as messages to this thread, and objects from another process through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    std::optional<TProgram> program = Start(argv[1]);
    if (!program)
        return 1;
    // Limited to the program's process, without skipping our own: under Wine such a hook hears nothing.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
        &OnValueChange, program->Process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    Expect(hook != nullptr, "a value-change hook on the program can be set");
    const HWINEVENTHOOK liveHook
        = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
            &OnLiveRegionChange, program->Process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    Expect(liveHook != nullptr, "a live-region hook on the program can be set");

    CheckNames(*program);
    velmora::TFormAnswer before = StartState();
    CheckReadouts(*program, before, "the start");
    for (const TEntry& entry : Entries) {
        CheckEntry(*program, entry, before);
        before = velmora::AnswerEntry(entry.Text, design::StartChannel);
        if (before.DrumView) {
            CheckCopy(*program);
            CheckPresses(*program, entry.Text);
        }
    }
    // Last, as it leaves the channel at its end; in the drum-set view, where the arrows show.
    CheckEntry(*program, DrumSetAgain, before);
    const std::size_t pastTheEnd = CheckPressPastTheEnd(*program);

    if (hook != nullptr)
        UnhookWinEvent(hook);
    if (liveHook != nullptr)
        UnhookWinEvent(liveHook);
    Stop(*program);
    // Every event the program raised has reached this thread's queue by the time it ended.
    Pump();
    // Each entry once, the one click on the copy button and each press, in the first drum-set entry,
    // the drum set entered again, and what the presses up to and past the end made heard.
    const std::size_t expected = std::size(Entries) + 1 + std::size(Presses) + 1 + pastTheEnd;
    Expect(GLiveAnnouncements.size() == expected,
        "each entry, the click and each press are announced once: " + std::to_string(expected)
            + " announcements, not " + std::to_string(GLiveAnnouncements.size()));
    CheckHeardWhileAScreenReaderRuns(argv[1]);
    CoUninitialize();
    if (GFailures != 0) {
        std::fprintf(stderr, "%d checks failed\n", GFailures);
        return 1;
    }
    std::printf("Every control and readout reads as it should\n");
    return 0;
}
