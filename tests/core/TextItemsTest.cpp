// The words and sentences that screen readers step through in the window's texts.
#include "TextItems.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace velmora;

// An item by its first and its past-the-end offset.
struct TRange {
    std::size_t Start, End;

    friend bool operator==(const TRange&, const TRange&) = default;
};

std::optional<TRange> RangeOf(const std::optional<TTextSpan>& span)
{
    if (!span)
        return std::nullopt;
    return TRange{span->Start, span->Start + span->Length};
}

std::string Shown(const std::optional<TRange>& range)
{
    return range ? "[" + std::to_string(range->Start) + ", " + std::to_string(range->End) + ")" : "nothing";
}

struct TItemCase {
    std::u16string_view Text;
    TTextUnit Unit;
    std::size_t Offset;
    std::optional<TRange> At, Before, After;
};

constexpr auto None = std::nullopt;

const TItemCase ItemCases[] = {
    {u"", TTextUnit::Word, 0, None, None, None},
    {u"", TTextUnit::Sentence, 0, None, None, None},
    {u"42", TTextUnit::Word, 0, TRange{0, 2}, None, None},
    {u"42", TTextUnit::Word, 1, TRange{0, 2}, None, None},
    // The caret after the last character stands in the last word.
    {u"42", TTextUnit::Word, 2, TRange{0, 2}, None, None},
    {u"42", TTextUnit::Sentence, 2, TRange{0, 2}, None, None},
    {u"42", TTextUnit::Word, 3, None, None, None},
    {u"42", TTextUnit::Sentence, 3, None, None, None},
    // A word takes the blanks after it.
    {u"F0 41 10", TTextUnit::Word, 0, TRange{0, 3}, None, TRange{3, 6}},
    {u"F0 41 10", TTextUnit::Word, 2, TRange{0, 3}, None, TRange{3, 6}},
    {u"F0 41 10", TTextUnit::Word, 3, TRange{3, 6}, TRange{0, 3}, TRange{6, 8}},
    {u"F0 41 10", TTextUnit::Word, 7, TRange{6, 8}, TRange{3, 6}, None},
    {u"F0 41 10", TTextUnit::Word, 8, TRange{6, 8}, TRange{3, 6}, None},
    {u"F0 41 10", TTextUnit::Sentence, 8, TRange{0, 8}, None, None},
    // Blanks before the first word are an item of their own, and part of the first sentence.
    {u"  16 Bit", TTextUnit::Word, 1, TRange{0, 2}, None, TRange{2, 5}},
    {u"  16 Bit", TTextUnit::Word, 2, TRange{2, 5}, TRange{0, 2}, TRange{5, 8}},
    {u"  16 Bit", TTextUnit::Sentence, 5, TRange{0, 8}, None, None},
    // Any blank parts words, a no-break space too; punctuation does not.
    {u"12\u00A034", TTextUnit::Word, 3, TRange{3, 5}, TRange{0, 3}, None},
    {u"B-Bank\tProgram", TTextUnit::Word, 3, TRange{0, 7}, None, TRange{7, 14}},
    // A sentence ends with its closing marks and the blanks after them.
    {u"No bank program. B-Bank Program 129.", TTextUnit::Sentence, 0, TRange{0, 17}, None, TRange{17, 36}},
    {u"No bank program. B-Bank Program 129.", TTextUnit::Sentence, 16, TRange{0, 17}, None, TRange{17, 36}},
    {u"No bank program. B-Bank Program 129.", TTextUnit::Sentence, 17, TRange{17, 36}, TRange{0, 17}, None},
    {u"No bank program. B-Bank Program 129.", TTextUnit::Sentence, 36, TRange{17, 36}, TRange{0, 17}, None},
    {u"Why?!  Yes", TTextUnit::Sentence, 7, TRange{7, 10}, TRange{0, 7}, None},
    // A point inside a number ends nothing.
    {u"3.5 and 4", TTextUnit::Sentence, 2, TRange{0, 9}, None, None},
};

TEST(TextItems, AtBeforeAndAfterAnOffset)
{
    for (const TItemCase& c : ItemCases) {
        const std::string where = std::string(c.Unit == TTextUnit::Word ? "word" : "sentence") + " at "
            + std::to_string(c.Offset) + " of a text of " + std::to_string(c.Text.size());
        EXPECT_EQ(Shown(RangeOf(TextItemAt(c.Text, c.Unit, c.Offset))), Shown(c.At)) << where;
        EXPECT_EQ(Shown(RangeOf(TextItemBefore(c.Text, c.Unit, c.Offset))), Shown(c.Before)) << where;
        EXPECT_EQ(Shown(RangeOf(TextItemAfter(c.Text, c.Unit, c.Offset))), Shown(c.After)) << where;
    }
}

// From the first item on, each item's successor starts where it ends, up to the text's end, and every
// offset inside an item finds that item: the items part the text without gap or overlap.
TEST(TextItems, ItemsPartTheWholeText)
{
    for (const std::u16string_view text : {u"0", u"F0 41 10 42 12 40 10 15 01 1A F7", u"  1  2  ",
             u". .. x. y!", u"   ", u"Drum Set. MIDI-Program 96, B-Bank Program 117."}) {
        for (const TTextUnit unit : {TTextUnit::Word, TTextUnit::Sentence}) {
            std::optional<TTextSpan> item = TextItemAt(text, unit, 0);
            std::size_t reached = 0;
            while (item) {
                ASSERT_EQ(item->Start, reached);
                ASSERT_GT(item->Length, 0u);
                for (std::size_t offset = item->Start; offset < item->Start + item->Length; ++offset)
                    EXPECT_EQ(RangeOf(TextItemAt(text, unit, offset)), RangeOf(item)) << offset;
                reached = item->Start + item->Length;
                const std::optional<TTextSpan> next = TextItemAfter(text, unit, item->Start);
                if (next)
                    EXPECT_EQ(RangeOf(TextItemBefore(text, unit, next->Start)), RangeOf(item));
                item = next;
            }
            EXPECT_EQ(reached, text.size());
        }
    }
}

} // namespace
