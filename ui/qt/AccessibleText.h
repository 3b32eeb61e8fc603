// The text of a control as screen readers step through it: by characters and lines as Qt gives them,
// by words and sentences as the window core finds them.
#pragma once

#include <QAccessible>
#include <QString>

namespace velmora {

// Qt 6.4 looks for a word or a sentence from the text's end without end: the program stops answering
// for good. Those two are found here, at every offset. Offset -1 stands for the text's end, -2 for the
// caret's place; any other offset outside the text finds nothing.
class TAccessibleText : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
};

} // namespace velmora
