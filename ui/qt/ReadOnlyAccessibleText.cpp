// The read-only text that screen readers read of a control, character by character where it stands.
#include "ReadOnlyAccessibleText.h"

namespace velmora {

// One run without attributes over the whole text, so that it covers the character at any offset: Orca
// reads the text up to the end of the runs it is given.
QString TReadOnlyAccessibleText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString TReadOnlyAccessibleText::text(int startOffset, int endOffset) const
{
    return ShownText().mid(startOffset, endOffset - startOffset);
}

int TReadOnlyAccessibleText::characterCount() const
{
    return static_cast<int>(ShownText().size());
}

QRect TReadOnlyAccessibleText::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    return ShownCharacterRect(offset);
}

int TReadOnlyAccessibleText::offsetAtPoint(const QPoint& point) const
{
    for (int offset = 0; offset < characterCount(); ++offset)
        if (characterRect(offset).contains(point))
            return offset;
    return -1;
}

} // namespace velmora
