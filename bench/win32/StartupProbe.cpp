// The Windows start-up probe: velmora.exe's start, up to its window's first complete paint.
#include "FirstPaint.h"
#include "Main.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const INITCOMMONCONTROLSEX controls{
        sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    velmora::TFormMain FormMain([](const std::string&) { return false; });
    FormMain.Show();
    return velmora::bench::PaintAndReport();
}
