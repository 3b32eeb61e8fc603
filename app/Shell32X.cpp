// ShellOpen: ShellExecuteA on Windows, the desktop services of Qt elsewhere.
#include "Shell32X.h"

#ifdef _WIN32
#include "Com.h"

// shellapi.h builds on the types and macros of windows.h, so it comes second.
#include <windows.h>

#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QString>
#include <QUrl>
#endif

namespace velmora {

bool ShellOpen(const std::string& target)
{
#ifdef _WIN32
    // The shell may hand the address to extensions that it starts through COM.
    StartCom();
    // Values up to 32 are the shell's error codes.
    const HINSTANCE result = ShellExecuteA(nullptr, "open", target.c_str(), "", "", SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
#else
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromLatin1(target)));
#endif
}

} // namespace velmora
