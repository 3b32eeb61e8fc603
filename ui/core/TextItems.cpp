// Words and sentences found by blanks and sentence ends alone: the window's texts are numbers, hex
// bytes and short captions, for which no language's rules are needed.
#include "TextItems.h"

namespace velmora {

namespace {

constexpr bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u1680'
        || (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F'
        || c == u'\u205F' || c == u'\u3000';
}

constexpr bool EndsSentence(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

// Whether an item begins at `offset`, which lies inside the text.
bool BeginsItem(std::u16string_view text, TTextUnit unit, std::size_t offset)
{
    if (offset == 0)
        return true;
    if (IsBlank(text[offset]) || !IsBlank(text[offset - 1]))
        return false;
    if (unit == TTextUnit::Word)
        return true;
    std::size_t before = offset - 1;
    while (before > 0 && IsBlank(text[before]))
        --before;
    return EndsSentence(text[before]);
}

} // namespace

std::optional<TTextSpan> TextItemAt(std::u16string_view text, TTextUnit unit, std::size_t offset)
{
    if (text.empty() || offset > text.size())
        return std::nullopt;
    const std::size_t inside = offset == text.size() ? offset - 1 : offset;
    std::size_t start = inside;
    while (!BeginsItem(text, unit, start))
        --start;
    std::size_t end = inside + 1;
    while (end < text.size() && !BeginsItem(text, unit, end))
        ++end;
    return TTextSpan{start, end - start};
}

std::optional<TTextSpan> TextItemBefore(std::u16string_view text, TTextUnit unit, std::size_t offset)
{
    const std::optional<TTextSpan> at = TextItemAt(text, unit, offset);
    if (!at || at->Start == 0)
        return std::nullopt;
    return TextItemAt(text, unit, at->Start - 1);
}

std::optional<TTextSpan> TextItemAfter(std::u16string_view text, TTextUnit unit, std::size_t offset)
{
    const std::optional<TTextSpan> at = TextItemAt(text, unit, offset);
    if (!at || at->Start + at->Length == text.size())
        return std::nullopt;
    return TextItemAt(text, unit, at->Start + at->Length);
}

} // namespace velmora
