// The text that screen readers read of a control that only shows text: no caret, no selection, and
// each character's place on screen, so that a review reads it where it stands.
#pragma once

#include "AccessibleText.h"

#include <QAccessible>
#include <QRect>
#include <QString>

namespace velmora {

class TReadOnlyAccessibleText : public TAccessibleText {
public:
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

protected:
    // The whole text read.
    virtual QString ShownText() const = 0;
    // Where the `offset`-th character of the text stands, in screen coordinates.
    virtual QRect ShownCharacterRect(int offset) const = 0;
};

} // namespace velmora
