// The live region: a static text without size, its live setting given through Dynamic Annotation, and
// the event that has screen readers read it.
#include "Announcer.h"

#include "Com.h"

#include <commctrl.h>

namespace velmora {

namespace {

// Spelt out here: MinGW-w64's libraries and headers lack some of these or give wrong bytes.
constexpr GUID AccPropServicesClass{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID AccPropServicesInterface{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID LiveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG LiveSettingPolite = 1;

} // namespace

bool ScreenReaderListens()
{
    BOOL running = FALSE;
    return (SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) != FALSE && running != FALSE)
        || TWindow::ObjectAsked();
}

std::unique_ptr<TAnnouncer> TAnnouncer::Make(HWND form)
{
    // Visible, so that screen readers do not pass it over, yet without size: it draws nothing, and
    // takes neither the focus nor a place in the tab order.
    const HWND region = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0,
        form, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (region == nullptr)
        return nullptr;
    return std::unique_ptr<TAnnouncer>(new TAnnouncer(region));
}

TAnnouncer::TAnnouncer(HWND region)
{
    Attach(region);
    StartCom();
    // Wine has no Dynamic Annotation: screen readers then get the event without the live setting.
    if (FAILED(CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, AccPropServicesInterface,
            reinterpret_cast<void**>(&FProperties)))) {
        FProperties = nullptr;
        return;
    }
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = LiveSettingPolite;
    FProperties->SetHwndProp(
        region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty, polite);
}

TAnnouncer::~TAnnouncer()
{
    if (FProperties != nullptr)
        FProperties->Release();
}

void TAnnouncer::Say(std::string_view sentence)
{
    SetWindowTextW(Handle(), Widen(sentence).c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

LRESULT TAnnouncer::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The annotation goes with the text it describes.
    if (message == WM_DESTROY && FProperties != nullptr) {
        MSAAPROPID live = LiveSettingProperty;
        FProperties->ClearHwndProps(Handle(), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &live, 1);
    }
    return TWindow::WndProc(message, wParam, lParam);
}

} // namespace velmora
