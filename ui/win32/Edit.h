// The window's two text fields: the number field, whose paste keeps one line, and the message field,
// whose text keeps its place in the field at every scale.
#pragma once

#include "Accessible.h"

namespace velmora {

// The number field: a paste keeps the text up to its first line break, as a single-line field should,
// and no more of it than the field's length limit leaves room for, in whole characters.
class TNumberEdit final : public TNamedControl {
public:
    using TNamedControl::TNamedControl;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The message field. The edit control draws its one line at the top of its client area, so in a
// field scaled up its text rides up from where the design has it; the field lowers the top of its
// client area by as much as that, and paints the strip above in the field's colour.
class TMessageEdit final : public TNamedControl {
public:
    using TNamedControl::TNamedControl;

    // Lowers the text by `pixels`; the field keeps its place and size.
    void SetTextDrop(int pixels);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int FTextDrop = 0;
};

// How far the message field's text must come down at `dpi` in `font` for its offset from the field's
// middle to be the design's at 96 dpi, scaled: 0 at 96.
int MessageTextDrop(int dpi, HFONT font);

} // namespace velmora
