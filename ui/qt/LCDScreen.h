// A one-line dot-matrix LCD readout with yellow 5 by 7 dots, as a Qt widget.
#pragma once

#include <QWidget>

#include <string>
#include <string_view>

namespace velmora {

class TLCDScreen : public QWidget {
    Q_OBJECT

public:
    explicit TLCDScreen(int chars, QWidget* parent = nullptr);

    int NoOfChars() const { return FNoOfChars; }
    const std::string& Text() const { return FText; }

    // Replaces the text of the one line and repaints at once, even when it is the same; a new
    // text is announced to assistive technology as a change of the readout's text.
    void SetText(std::string_view text);

    // What a screen reader reads: the text without its padding blanks.
    QString AccessibleValue() const;
    // The cell that shows the value's first character.
    int FirstValueCell() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FNoOfChars;
    std::string FText;
};

} // namespace velmora
