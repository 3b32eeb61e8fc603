// What screen readers hear of the window's result once it settles: a live region that nobody sees.
#pragma once

#include "Window.h"

#include <oleacc.h>

#include <memory>
#include <string_view>

namespace velmora {

// Whether a screen reader may hear announcements: one runs and has told the system so, or a client of
// accessibility has asked one of our windows for its object, as a screen reader that was running
// before the window opened does.
bool ScreenReaderListens();

// A static text without size in the window, marked as a polite live region: each announcement
// changes its text and tells screen readers, who read it out after what they are saying, wherever
// the focus is.
class TAnnouncer final : public TWindow {
public:
    // Made when first needed, for a window that someone reads with a screen reader; null when the
    // system cannot make the text.
    static std::unique_ptr<TAnnouncer> Make(HWND form);
    ~TAnnouncer() override;

    // `sentence` is UTF-8.
    void Say(std::string_view sentence);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    explicit TAnnouncer(HWND region);

    // Dynamic Annotation, which carries the live setting to screen readers; null where the system
    // has none.
    IAccPropServices* FProperties = nullptr;
};

} // namespace velmora
