// The window's MSAA objects: a thin layer over the standard object of each window that answers the
// name; for a readout also the role, state and value, for the link its role, for the copy button its
// role and default action, and for the up-down its role and its arrows. The standard object answers
// the rest.
#include "Accessible.h"

#include "Com.h"
#include "FormEvents.h"
#include "Window.h"

#include <oleacc.h>

#include <atomic>
#include <new>
#include <string>
#include <string_view>

namespace velmora {

namespace {

// The interface ids come from __uuidof throughout: MinGW-w64's oleacc import library resolves
// IID_IAccessible to the wrong bytes.

// The default action of the buttons, as Windows calls a button's.
constexpr std::wstring_view PressAction = L"Press";

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A window's text as WM_GETTEXT gives it now.
std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)), L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

HRESULT AnswerRole(LONG answer, VARIANT* role)
{
    if (role == nullptr)
        return E_POINTER;
    role->vt = VT_I4;
    role->lVal = answer;
    return S_OK;
}

// Text as a BSTR for a caller who frees it.
HRESULT Answer(std::wstring_view text, BSTR* out)
{
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A window's standard client object under a name of ours.
class TNamedAccessible : public IAccessible, public IOleWindow {
public:
    // Takes over the reference to `standard`.
    TNamedAccessible(HWND window, std::wstring name, IAccessible* standard)
        : FWindow(window)
        , FName(std::move(name))
        , FStandard(standard)
    { }
    TNamedAccessible(const TNamedAccessible&) = delete;
    TNamedAccessible& operator=(const TNamedAccessible&) = delete;

    // IUnknown. Only our own interfaces: handing out the standard object's would split the identity.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --FReferences;
        if (left == 0)
            delete this;
        return left;
    }

    // IOleWindow: WindowFromAccessibleObject asks this first.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (window == nullptr)
            return E_POINTER;
        *window = FWindow;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: the standard object's type information describes IAccessible, so late-bound calls
    // go through it to our own methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return FStandard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return FStandard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(
        REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return FStandard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters,
        VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override
    {
        ITypeInfo* info = nullptr;
        if (const HRESULT status = FStandard->GetTypeInfo(0, locale, &info); FAILED(status))
            return status;
        const HRESULT status = DispInvoke(
            static_cast<IAccessible*>(this), info, member, flags, parameters, result, exception, badArgument);
        info->Release();
        return status;
    }

    // IAccessible: the name is ours, the rest the standard object's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!IsSelf(child))
            return FStandard->get_accName(child, name);
        if (name == nullptr)
            return E_POINTER;
        return Answer(FName, name);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return FStandard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        return FStandard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return FStandard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return FStandard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return FStandard->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return FStandard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return FStandard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return FStandard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return FStandard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return FStandard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return FStandard->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return FStandard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return FStandard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return FStandard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(
        long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return FStandard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return FStandard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return FStandard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return FStandard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return FStandard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return FStandard->put_accValue(child, value);
    }

protected:
    virtual ~TNamedAccessible() { FStandard->Release(); }

    HWND Window() const { return FWindow; }

private:
    std::atomic<ULONG> FReferences = 1;
    HWND FWindow;
    std::wstring FName;
    IAccessible* FStandard;
};

// A readout: read-only static text whose value is what it shows, read from the readout itself at each
// question, so there is nothing to keep in step; a destroyed readout reads as empty and invisible.
class TReadoutAccessible final : public TNamedAccessible {
public:
    using TNamedAccessible::TNamedAccessible;

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!IsSelf(child))
            return TNamedAccessible::get_accRole(child, role);
        return AnswerRole(ROLE_SYSTEM_STATICTEXT, role);
    }

    // Worked out here: a standard object may call a readout in a hidden group visible.
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!IsSelf(child))
            return TNamedAccessible::get_accState(child, state);
        if (state == nullptr)
            return E_POINTER;
        state->vt = VT_I4;
        state->lVal = STATE_SYSTEM_READONLY | (IsWindowVisible(Window()) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!IsSelf(child))
            return TNamedAccessible::get_accValue(child, value);
        if (value == nullptr)
            return E_POINTER;
        return Answer(Widen(ReadoutValue(Narrow(TextOf(Window())))), value);
    }
};

// The link: the standard object of its static control, as a link.
class TLinkAccessible final : public TNamedAccessible {
public:
    using TNamedAccessible::TNamedAccessible;

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!IsSelf(child))
            return TNamedAccessible::get_accRole(child, role);
        return AnswerRole(ROLE_SYSTEM_LINK, role);
    }
};

// The flat copy button, a window of our own class, to which the standard object gives the client role
// and no action: a push button, pressed as a click does. The press is posted, so that the screen
// reader's call returns at once, as for the system's buttons.
class TButtonAccessible final : public TNamedAccessible {
public:
    using TNamedAccessible::TNamedAccessible;

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!IsSelf(child))
            return TNamedAccessible::get_accRole(child, role);
        return AnswerRole(ROLE_SYSTEM_PUSHBUTTON, role);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!IsSelf(child))
            return TNamedAccessible::get_accDefaultAction(child, action);
        if (action == nullptr)
            return E_POINTER;
        return Answer(PressAction, action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!IsSelf(child))
            return TNamedAccessible::accDoDefaultAction(child);
        return PostMessageW(Window(), BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }
};

// An up-down control: a spin button with two push buttons as its children, the up arrow above the down
// arrow, each over its half of the control. The standard object answers the rest of the control.
class TUpDownAccessible final : public TNamedAccessible {
public:
    TUpDownAccessible(
        HWND window, std::wstring name, IAccessible* standard, std::wstring upName, std::wstring downName)
        : TNamedAccessible(window, std::move(name), standard)
        , FUpName(std::move(upName))
        , FDownName(std::move(downName))
    { }

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 2;
        return S_OK;
    }
    // The arrows are simple elements, with no object of their own.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        return IsArrow(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!IsArrow(child))
            return TNamedAccessible::get_accName(child, name);
        if (name == nullptr)
            return E_POINTER;
        return Answer(child.lVal == UpArrow ? FUpName : FDownName, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (IsSelf(child))
            return AnswerRole(ROLE_SYSTEM_SPINBUTTON, role);
        if (IsArrow(child))
            return AnswerRole(ROLE_SYSTEM_PUSHBUTTON, role);
        return TNamedAccessible::get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!IsArrow(child))
            return TNamedAccessible::get_accState(child, state);
        if (state == nullptr)
            return E_POINTER;
        state->vt = VT_I4;
        state->lVal = IsWindowVisible(Window()) ? 0 : STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!IsArrow(child))
            return TNamedAccessible::get_accValue(child, value);
        if (value == nullptr)
            return E_POINTER;
        *value = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!IsArrow(child))
            return TNamedAccessible::get_accDefaultAction(child, action);
        if (action == nullptr)
            return E_POINTER;
        return Answer(PressAction, action);
    }
    // A press and release of the left button in the middle of the arrow, posted as the mouse sends
    // them: the control steps, stops at its ends and tells the window as for a click. Posted, so that
    // the screen reader's call returns at once.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!IsArrow(child))
            return TNamedAccessible::accDoDefaultAction(child);
        RECT arrow = ArrowRect(child.lVal);
        MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&arrow), 2);
        const LPARAM middle = MAKELPARAM((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
        const bool posted = PostMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, middle)
            && PostMessageW(Window(), WM_LBUTTONUP, 0, middle);
        return posted ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(
        long* left, long* top, long* width, long* height, VARIANT child) override
    {
        if (!IsArrow(child))
            return TNamedAccessible::accLocation(left, top, width, height, child);
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_POINTER;
        const RECT arrow = ArrowRect(child.lVal);
        *left = arrow.left;
        *top = arrow.top;
        *width = arrow.right - arrow.left;
        *height = arrow.bottom - arrow.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        if (child == nullptr)
            return E_POINTER;
        for (const LONG arrow : {UpArrow, DownArrow}) {
            const RECT place = ArrowRect(arrow);
            if (PtInRect(&place, POINT{x, y})) {
                child->vt = VT_I4;
                child->lVal = arrow;
                return S_OK;
            }
        }
        return TNamedAccessible::accHitTest(x, y, child);
    }

private:
    static constexpr LONG UpArrow = 1;
    static constexpr LONG DownArrow = 2;

    static bool IsArrow(const VARIANT& child)
    {
        return child.vt == VT_I4 && (child.lVal == UpArrow || child.lVal == DownArrow);
    }

    // The arrow's half of the control, on the screen.
    RECT ArrowRect(LONG arrow) const
    {
        RECT place{};
        GetWindowRect(Window(), &place);
        const LONG middle = place.top + (place.bottom - place.top) / 2;
        if (arrow == UpArrow)
            place.bottom = middle;
        else
            place.top = middle;
        return place;
    }

    std::wstring FUpName;
    std::wstring FDownName;
};

// Our object over the standard one of `window`, as WM_GETOBJECT returns it; 0 when none could be made.
// `more` goes to the object after the standard one.
template <class TObject, class... TMore>
LRESULT ObjectFor(HWND window, WPARAM wParam, std::wstring name, TMore... more)
{
    // Objects reach screen readers through COM.
    StartCom();
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_PPV_ARGS(&standard))))
        return 0;
    auto* const object = new (std::nothrow) TObject(window, std::move(name), standard, std::move(more)...);
    if (object == nullptr) {
        standard->Release();
        return 0;
    }
    const LRESULT answer
        = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return answer > 0 ? answer : 0;
}

} // namespace

LRESULT ReadoutObject(HWND readout, WPARAM wParam, std::string_view name)
{
    return ObjectFor<TReadoutAccessible>(readout, wParam, Widen(name));
}

LRESULT LinkObject(HWND link, WPARAM wParam)
{
    return ObjectFor<TLinkAccessible>(link, wParam, TextOf(link));
}

LRESULT ButtonObject(HWND button, WPARAM wParam)
{
    return ObjectFor<TButtonAccessible>(button, wParam, TextOf(button));
}

TNamedControl::TNamedControl(HWND control, std::string_view name)
    : FName(Widen(name))
{
    Attach(control);
}

LRESULT TNamedControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        if (const LRESULT answer = ClientObject(wParam); answer != 0)
            return answer;
    return TWindow::WndProc(message, wParam, lParam);
}

LRESULT TNamedControl::ClientObject(WPARAM wParam)
{
    return ObjectFor<TNamedAccessible>(Handle(), wParam, FName);
}

TNamedUpDown::TNamedUpDown(
    HWND control, std::string_view name, std::string_view upName, std::string_view downName)
    : TNamedControl(control, name)
    , FUpName(Widen(upName))
    , FDownName(Widen(downName))
{ }

LRESULT TNamedUpDown::ClientObject(WPARAM wParam)
{
    return ObjectFor<TUpDownAccessible>(Handle(), wParam, Name(), FUpName, FDownName);
}

void AnnounceValueChange(HWND readout)
{
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, readout, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace velmora
