// The floor for the Windows start-up probe: a window of the same size and frame with one static
// label in the window's font, built and linked the same way, up to its first complete paint.
#include "Design.h"
#include "FirstPaint.h"

#include <commctrl.h>

namespace {

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FloorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"VelmoraStartupFloor";
    RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
    RECT frame{0, 0, velmora::design::ClientWidth, velmora::design::ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const HWND window = CreateWindowExW(exStyle, windowClass.lpszClassName, L"Velmora", style, 0, 0,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    const HWND label = CreateWindowExW(0, WC_STATICW, L"Enter Bank Program #: B", WS_CHILD | WS_VISIBLE, 8, 8,
        213, 23, window, nullptr, instance, nullptr);
    // In the window's own font, as Velmora's labels are.
    const velmora::design::TFontDesign& look = velmora::design::FontFor(velmora::design::TFontRole::Default);
    const HFONT font
        = CreateFontW(-look.PixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return velmora::bench::PaintAndReport();
}
