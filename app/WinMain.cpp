// Velmora's entry on Windows: the common controls, the one window and the message loop.
#include "Main.h"
#include "Shell32X.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const INITCOMMONCONTROLSEX controls{
        sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    velmora::TFormMain FormMain(&velmora::ShellOpen);
    if (FormMain.Handle() == nullptr)
        return 1;
    FormMain.Show();

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab move between the text fields.
        if (!IsDialogMessageW(FormMain.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
