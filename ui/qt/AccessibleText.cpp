// Words and sentences of a control's text for screen readers, from the window core.
#include "AccessibleText.h"

#include "TextItems.h"

#include <optional>
#include <string_view>

namespace velmora {

namespace {

using TFindItem = std::optional<TTextSpan> (*)(std::u16string_view, TTextUnit, std::size_t);

constexpr int TextEnd = -1;
constexpr int Caret = -2;

// Resolved before the unit is chosen, so Qt's own lookups get the caret's real place too; -1
// passes through unchanged.
int AtCaret(const QAccessibleTextInterface& source, int offset)
{
    return offset == Caret ? source.cursorPosition() : offset;
}

// Nothing for characters, lines and the rest, which sends the caller on to Qt's version.
std::optional<TTextUnit> UnitOf(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::WordBoundary:
        return TTextUnit::Word;
    case QAccessible::SentenceBoundary:
        return TTextUnit::Sentence;
    default:
        return std::nullopt;
    }
}

// The item `find` gives at `offset`, or an empty text at -1 and -1 where there is none.
QString FindItem(const QAccessibleTextInterface& source, TFindItem find, int offset, TTextUnit unit,
    int* startOffset, int* endOffset)
{
    *startOffset = *endOffset = -1;
    // Held in a local because `find` gets a view into it, not a copy.
    const QString text = source.text(0, source.characterCount());
    // Has to come before the test for negative offsets, which would turn -1 away.
    if (offset == TextEnd)
        offset = static_cast<int>(text.size());
    // A negative offset would become a huge one in the cast below; one past the end is refused by
    // `find` itself.
    if (offset < 0)
        return {};
    const std::optional<TTextSpan> item
        = find(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())), unit,
            static_cast<std::size_t>(offset));
    if (!item)
        return {};
    *startOffset = static_cast<int>(item->Start);
    *endOffset = static_cast<int>(item->Start + item->Length);
    return text.mid(*startOffset, *endOffset - *startOffset);
}

} // namespace

// In "ab cd", word by word, -1 becomes 5; the item there is "cd", so the answer is "ab " with 0
// and 3, the end being exclusive.
QString TAccessibleText::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    offset = AtCaret(*this, offset);
    if (const auto unit = UnitOf(boundary))
        return FindItem(*this, &TextItemBefore, offset, *unit, startOffset, endOffset);
    // Qualified, or the virtual call would come straight back here.
    return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
}

// In "ab cd", offsets 3 to 5 and -1 all give the word "cd", with 3 and 5.
QString TAccessibleText::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    offset = AtCaret(*this, offset);
    if (const auto unit = UnitOf(boundary))
        return FindItem(*this, &TextItemAt, offset, *unit, startOffset, endOffset);
    return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
}

// For words and sentences, -1 finds nothing here, as the last item has none after it.
QString TAccessibleText::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    offset = AtCaret(*this, offset);
    if (const auto unit = UnitOf(boundary))
        return FindItem(*this, &TextItemAfter, offset, *unit, startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
}

} // namespace velmora
