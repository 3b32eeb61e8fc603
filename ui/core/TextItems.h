// The words and sentences of a short, single-line text, as screen readers step through them.
#pragma once

#include "FormEvents.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

// A word runs from its first character to the next word's first, with the blanks after it; a
// sentence runs past its closing '.', '!' or '?' and the blanks after those. Blanks before the first
// word make an item of their own; the first sentence takes them in. Every character of a text lies in
// exactly one item of each unit.
enum class TTextUnit { Word, Sentence };

// The item that holds the character at `offset`; at the text's end, where the caret stands after the
// last character, the last item. Nothing in an empty text or past its end.
std::optional<TTextSpan> TextItemAt(std::u16string_view text, TTextUnit unit, std::size_t offset);
// The item before or after the one at `offset`, or nothing where there is none.
std::optional<TTextSpan> TextItemBefore(std::u16string_view text, TTextUnit unit, std::size_t offset);
std::optional<TTextSpan> TextItemAfter(std::u16string_view text, TTextUnit unit, std::size_t offset);

} // namespace velmora
