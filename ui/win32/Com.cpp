// The program's one start of COM and its matching shut-down.
#include "Com.h"

#include <windows.h>

#include <objbase.h>

namespace velmora {

namespace {

// One CoInitializeEx and, when it succeeded, the CoUninitialize that Windows wants for it on the
// same thread. The shell may start extensions through COM, which want OLE 1's DDE off.
class TComApartment {
public:
    TComApartment()
        : FStarted(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    { }
    ~TComApartment()
    {
        if (FStarted)
            CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    bool FStarted;
};

} // namespace

void StartCom()
{
    // Destroyed by the C runtime's exit, on the thread that returned from WinMain.
    static const TComApartment apartment;
}

} // namespace velmora
