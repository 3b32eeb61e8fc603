// A one-line dot-matrix LCD readout with yellow 5 by 7 dots.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// One character's dots: seven rows, the five low bits of each from left (bit 4) to right (bit 0).
using TGlyph = std::array<std::uint8_t, 7>;

// The classic 5 by 7 shapes of the readouts' characters; anything without one shows as a blank.
TGlyph GlyphFor(char c);

class TLCDScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int DotSize = 2;
    static constexpr int DotPitch = DotSize + 1;
    static constexpr int DotColumns = 5;
    static constexpr int DotRows = 7;
    static constexpr int Inset = 4; // border and background before the first dot
    static constexpr int CellWidth = DotColumns * DotPitch;

    static constexpr int WidthFor(int chars) { return 2 * Inset + chars * CellWidth - 1; }
    static constexpr int Height = 2 * Inset + DotRows * DotPitch - 1;

    explicit TLCDScreen(int chars, QWidget* parent = nullptr);

    int NoOfChars() const { return FNoOfChars; }
    const std::string& Text() const { return FText; }

    // Replaces the text of the one line and repaints at once, even when it is the same; a new
    // text is announced to assistive technology as the readout's new value.
    void SetText(std::string_view text);

    // What a screen reader reads: the text without its padding blanks.
    QString AccessibleValue() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FNoOfChars;
    std::string FText;
};

} // namespace velmora
