// The base of our own window classes: it registers a class once and routes its messages to a member.
// It also takes over system controls whose behaviour we extend, in place of comctl32's
// SetWindowSubclass, which under Wine costs about 100 µs for every message the control gets.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

class TWindow {
public:
    // Destroys the window if it is still alive.
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND Handle() const { return FHandle; }

    // The object behind a window made by Create or taken over by Attach, or null for any other window.
    static TWindow* FromHandle(HWND window);

    // Whether a screen reader, or another client of accessibility, has asked any of these windows for
    // its object: until one has, nobody listens to announcements.
    static bool ObjectAsked() { return FObjectAsked; }

protected:
    TWindow() = default;

    // The icon that a class gives its windows, at the size of a system metric (SM_CXICON or
    // SM_CXSMICON); the class keeps it as long as the program runs.
    using TClassIcon = HICON (*)(int metric);

    // Registers `className`, with `classStyle` and the icons of `classIcon`, on its first use; the
    // class sends every message to WndProc.
    void Create(const wchar_t* className, DWORD exStyle, DWORD style, std::wstring_view text, RECT place,
        HWND parent, int id, UINT classStyle = 0, TClassIcon classIcon = nullptr);

    // Takes over `control`, a window of another class: WndProc gets its messages first, and what
    // goes on to TWindow::WndProc reaches the control's own procedure.
    void Attach(HWND control);

    // The default handling: the attached control's own procedure, or DefWindowProc.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND FHandle = nullptr;
    WNDPROC FControlProc = nullptr;
    static inline bool FObjectAsked = false;
};

// Whether a mouse message's point (its lParam) lies in the window's client area.
bool PointerInClient(HWND window, LPARAM lParam);

// A Windows colour, 0x00BBGGRR, as the shared core writes colours: 0xRRGGBB.
constexpr std::uint32_t ToRgb(COLORREF colour)
{
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16)
        | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// A 0xRRGGBB colour of the shared core as a Windows colour.
constexpr COLORREF ToColorRef(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The window's text.
std::wstring WindowText(HWND window);

// UTF-8 design text as the wide text that Windows takes.
std::wstring Widen(std::string_view utf8);

// Wide Windows text as UTF-8.
std::string Narrow(std::wstring_view wide);

} // namespace velmora
