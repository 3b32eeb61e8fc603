// A one-line dot-matrix LCD readout with yellow 5 by 7 dots, as a window class of our own.
#pragma once

#include "Window.h"

#include <string>
#include <string_view>

namespace velmora {

class TLCDScreen : public TWindow {
public:
    // A readout of `chars` cells at `place` in `parent`, showing `text`; screen readers call it
    // `accessibleName`.
    TLCDScreen(
        HWND parent, int id, RECT place, int chars, std::string_view text, std::string_view accessibleName);
    ~TLCDScreen() override;

    int NoOfChars() const { return FNoOfChars; }
    // The text of the one line, as the readout shows it (blanks included).
    const std::string& Text() const { return FText; }

    // Replaces the text of the one line and, when shown, repaints at once, even when it is the same;
    // a new text is announced to screen readers.
    void SetText(std::string_view text);

    // The readout's dots at a pixel scale: 1 at 96 dots per inch.
    void SetScale(double scale);

    // In a high-contrast scheme the readout shows its characters in the scheme's button text colour
    // on its face, as ReadoutColoursIn has it.
    void SetHighContrast(bool highContrast);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC target);

    int FNoOfChars;
    std::string FText;
    std::string FAccessibleName;
    double FScale = 1.0;
    bool FHighContrast = false;
    // The off-screen picture, kept while the size stays, in a memory device context of its own.
    HDC FMemory = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FMemoryBitmap = nullptr; // the context's first bitmap, put back before it is deleted
    void* FBits = nullptr;
    SIZE FBitmapSize{};
};

} // namespace velmora
