// The window base: class registration and the route from the window procedure to the object.
#include "Window.h"

namespace velmora {

namespace {

// The object behind a window whose procedure is Route. It lives in the window's user data, which
// Windows keeps for the application and its own controls leave alone: reading it is a plain memory
// read, where a window property costs a trip to the Wine server on every message.
TWindow* OwnerOf(HWND window)
{
    return reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

TWindow::~TWindow()
{
    if (FHandle != nullptr)
        DestroyWindow(FHandle);
}

TWindow* TWindow::FromHandle(HWND window)
{
    // Another's window may keep anything in its user data: only ours are routed to Route.
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    return procedure == &TWindow::Route ? OwnerOf(window) : nullptr;
}

void TWindow::Create(const wchar_t* className, DWORD exStyle, DWORD style, std::wstring_view text, RECT place,
    HWND parent, int id, UINT classStyle, TClassIcon classIcon)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExW(instance, className, &existing)) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = classStyle;
        windowClass.lpfnWndProc = &TWindow::Route;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The colour's index rather than its brush: the face follows a change of colour scheme,
        // also where the system makes new brushes for the new colours, as Wine does.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        if (classIcon != nullptr) {
            windowClass.hIcon = classIcon(SM_CXICON);
            windowClass.hIconSm = classIcon(SM_CXSMICON);
        }
        RegisterClassExW(&windowClass);
    }
    const std::wstring caption(text);
    CreateWindowExW(exStyle, className, caption.c_str(), style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

void TWindow::Attach(HWND control)
{
    if (control == nullptr)
        return;
    FHandle = control;
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FControlProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::Route)));
}

LRESULT TWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return FControlProc != nullptr ? CallWindowProcW(FControlProc, FHandle, message, wParam, lParam)
                                   : DefWindowProcW(FHandle, message, wParam, lParam);
}

LRESULT CALLBACK TWindow::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* const self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->FHandle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (message == WM_GETOBJECT)
        FObjectAsked = true;
    TWindow* const self = OwnerOf(window);
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->WndProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->FHandle = nullptr;
    }
    return result;
}

bool PointerInClient(HWND window, LPARAM lParam)
{
    RECT client;
    GetClientRect(window, &client);
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, point) != FALSE;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring Widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Narrow(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    std::string utf8(static_cast<std::size_t>(
                         WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

} // namespace velmora
