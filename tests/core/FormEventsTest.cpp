// The window's answers to its events and the rules its controls share, as both windows use them.
#include "FormEvents.h"
#include "Design.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace velmora;
using design::TAlign;
using design::TRect;

std::string ReadoutText(const TFormAnswer& answer, design::TControlId readout)
{
    for (const auto& [id, text] : answer.Readouts)
        if (id == readout)
            return text;
    return "<none>";
}

TEST(AnswerEntry, BankProgramFillsEveryReadoutAndLeavesTheMessage)
{
    const TFormAnswer answer = AnswerEntry("1", 10);
    EXPECT_FALSE(answer.DrumView);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_EQ(ReadoutText(answer, design::LCDMSB), "  8");
    EXPECT_EQ(ReadoutText(answer, design::LCDLSB), "  0");
    EXPECT_EQ(ReadoutText(answer, design::LCD16), " 1024");
    EXPECT_EQ(ReadoutText(answer, design::LCDMIDI), "  1");
    EXPECT_EQ(ReadoutText(answer, design::LCDMIDI_Dr), "  1");
    EXPECT_EQ(ReadoutText(answer, design::LCDB), "  1");
    EXPECT_EQ(ReadoutText(answer, design::LCDB_Dr), "  1");
    EXPECT_EQ(ReadoutText(answer, design::LCDCh), "10");
}

TEST(AnswerEntry, DrumSetShowsTheMessageForTheChannel)
{
    const TFormAnswer answer = AnswerEntry("117", 11);
    EXPECT_TRUE(answer.DrumView);
    EXPECT_EQ(answer.Message, "F0 41 10 42 12 40 1A 15 01 10 F7");
    EXPECT_EQ(ReadoutText(answer, design::LCDMIDI_Dr), " 96");
    EXPECT_EQ(ReadoutText(answer, design::LCDB_Dr), "117");
    EXPECT_EQ(ReadoutText(answer, design::LCDCh), "11");
    // The hidden bank readouts hold the drum row as stored.
    EXPECT_EQ(ReadoutText(answer, design::LCDMSB), "255");
    EXPECT_EQ(ReadoutText(answer, design::LCD16), "32641");
}

TEST(AnswerEntry, WritesEachReadoutOnceInTheDesignOrder)
{
    const TFormAnswer answer = AnswerEntry("abc", 1);
    for (std::size_t i = 0; i < answer.Readouts.size(); ++i) {
        EXPECT_EQ(answer.Readouts[i].Readout, ReadoutWriteOrder[i]);
        EXPECT_EQ(design::DesignOf(answer.Readouts[i].Readout).Kind, design::TControlKind::Readout);
    }
}

// The sentence holds exactly the shown view's numbers, each after its caption as the window writes it.
TEST(Announcement, SaysEveryShownNumberAfterItsCaption)
{
    struct Case {
        const char* Entry;
        int Channel;
        const char* Sentence;
    };
    const Case Cases[] = {
        {"42", 10, "MSB 96, LSB 0, 16 Bit 12288, MIDI-Program 49, B-Bank Program 42"},
        {"1", 10, "MSB 8, LSB 0, 16 Bit 1024, MIDI-Program 1, B-Bank Program 1"},
        {"128", 10,
            "Drum Set. MIDI-Program 41, B-Bank Program 128, Drums Channel 10, SysEx message ready to copy"},
        {"117", 10,
            "Drum Set. MIDI-Program 96, B-Bank Program 117, Drums Channel 10, SysEx message ready to copy"},
        {"$75", 1,
            "Drum Set. MIDI-Program 96, B-Bank Program 117, Drums Channel 1, SysEx message ready to copy"},
    };
    for (const Case& c : Cases) {
        const TFormAnswer answer = AnswerEntry(c.Entry, c.Channel);
        EXPECT_TRUE(answer.BankProgram) << c.Entry;
        const std::string sentence = Announcement(answer);
        EXPECT_EQ(sentence, c.Sentence) << c.Entry;
        EXPECT_EQ(sentence.find("No bank program"), std::string::npos) << c.Entry;
    }
}

// Every entry that the conversion takes for the zero entry is said to be none, with the number it
// was read as, and none of the readouts' zeros.
TEST(Announcement, SaysAnEntryThatNamesNoProgramIsNone)
{
    struct Case {
        const char* Entry;
        const char* Sentence;
    };
    const Case Cases[] = {
        {"0", "No bank program. B-Bank Program 0."},
        {"129", "No bank program. B-Bank Program 129."},
        {"1000", "No bank program. B-Bank Program 1000."},
        {"-5", "No bank program. B-Bank Program -5."},
        {"abc", "No bank program. B-Bank Program 0."},
        {"", "No bank program. B-Bank Program 0."},
        {"42 ", "No bank program. B-Bank Program 0."},
        {"$FFFFFFFF", "No bank program. B-Bank Program -1."},
        {"2147483647", "No bank program. B-Bank Program 2147483647."},
    };
    for (const Case& c : Cases) {
        const TFormAnswer answer = AnswerEntry(c.Entry, 10);
        EXPECT_FALSE(answer.BankProgram) << c.Entry;
        EXPECT_FALSE(answer.DrumView) << c.Entry;
        EXPECT_EQ(Announcement(answer), c.Sentence) << c.Entry;
    }
}

TEST(CopyAnnouncement, SaysWhatWasCopiedOrWhyNothingWas)
{
    constexpr std::size_t Message = 32;
    EXPECT_EQ(CopyAnnouncement(Message, {0, Message}, true), "SysEx message copied.");
    EXPECT_EQ(CopyAnnouncement(Message, {3, 5}, true), "Part of the SysEx message copied.");
    EXPECT_EQ(CopyAnnouncement(Message, {0, Message}, false),
        "The clipboard could not be opened: the SysEx message was not copied.");
    // Nothing to copy, nothing to say, whether or not the clipboard was free.
    EXPECT_EQ(CopyAnnouncement(0, {0, 0}, true), "");
    EXPECT_EQ(CopyAnnouncement(0, {0, 0}, false), "");
}

TEST(ChannelAfterClick, MovesOnlyWhenThePositionChanged)
{
    EXPECT_EQ(ChannelAfterClick(10, 11), 11);
    EXPECT_EQ(ChannelAfterClick(2, 1), 1);
    EXPECT_FALSE(ChannelAfterClick(16, 16).has_value());
    EXPECT_FALSE(ChannelAfterClick(1, 1).has_value());
    EXPECT_FALSE(ChannelAfterClick(16, 17).has_value());
    EXPECT_FALSE(ChannelAfterClick(1, 0).has_value());
}

// Said when an arrow that points past an end moved nothing, which only happens at an end.
TEST(ChannelEndAnnouncement, NamesTheChannelAndItsEnd)
{
    struct Case {
        const char* Click;
        int Channel;
        const char* Sentence;
    };
    const Case Cases[] = {
        {"down at 1", 1, "Drums Channel 1 is the first channel."},
        {"up at 16", 16, "Drums Channel 16 is the last channel."},
        {"at 2", 2, ""},
        {"at 10", 10, ""},
        {"at 15", 15, ""},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(ChannelEndAnnouncement(c.Channel), c.Sentence) << c.Click;
}

TEST(FirstLine, KeepsTheTextBeforeTheFirstLineBreak)
{
    EXPECT_EQ(FirstLine(u"117\n"), u"117");
    EXPECT_EQ(FirstLine(u"117\r\n"), u"117");
    EXPECT_EQ(FirstLine(u"12\r3"), u"12");
    EXPECT_EQ(FirstLine(u"\n117"), u"");
    EXPECT_EQ(FirstLine(u"1 2 3"), u"1 2 3");
    EXPECT_EQ(FirstLine(u""), u"");
}

// A paste fills the room it has with whole characters: a surrogate pair is kept or dropped whole.
TEST(PastedLine, KeepsTheFirstLineWithinTheRoomAtAWholeCharacter)
{
    struct Case {
        const char* What;
        std::u16string_view Pasted;
        std::size_t Room;
        std::u16string_view Kept;
    };
    // U+1F600, one character in two UTF-16 units.
    constexpr std::u16string_view Smile = u"\U0001F600";
    static_assert(Smile.size() == 2);
    const std::u16string smiles = std::u16string(Smile) + std::u16string(Smile) + std::u16string(Smile);
    const Case Cases[] = {
        {"a pair across the limit", smiles, 3, u"\U0001F600"},
        {"a pair after a digit across the limit", u"1\U0001F600", 1, u"1"},
        {"a pair just inside the limit", smiles, 4, u"\U0001F600\U0001F600"},
        {"the whole text within the room", smiles, 6, smiles},
        {"a lone first half at the limit",
            u"12\xD83D"
            u"3",
            3, u"12"},
        {"a lone first half ending the line", u"12\xD83D\n3", 10, u"12"},
        {"a lone second half at the limit",
            u"12\xDE00"
            u"3",
            3, u"12\xDE00"},
        {"room 0", u"117", 0, u""},
        {"room 0 for a pair", Smile, 0, u""},
        {"a line break before the limit", u"1\U0001F600\r\n\U0001F600", 5, u"1\U0001F600"},
        {"a line break at the limit", u"12\n34", 2, u"12"},
        {"a line break past the limit", u"1234\n5", 3, u"123"},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(PastedLine(c.Pasted, c.Room), c.Kept) << c.What;
}

// What a window does with a pasted million characters: first line, Latin-1, answer.
TEST(AnswerEntry, AMillionCharacterPasteGivesTheNumberOrTheZeroEntry)
{
    struct Case {
        std::u16string Pasted;
        bool DrumView;
        const char* BankNumber;
    };
    const std::u16string zeros(1'000'000 - 3, u'0');
    const Case Cases[] = {
        {zeros + u"117\r\n" + zeros, true, "117"},
        {std::u16string(1'000'000, u'9'), false, "  0"},
        {std::u16string(1'000'000, u'\x4E00'), false, "  0"},
        {u"5\n" + zeros, false, "  5"},
    };
    for (const Case& c : Cases) {
        const TFormAnswer answer = AnswerEntry(ToLatin1(FirstLine(c.Pasted)), 10);
        EXPECT_EQ(answer.DrumView, c.DrumView) << c.BankNumber;
        EXPECT_EQ(ReadoutText(answer, design::LCDB), c.BankNumber);
    }
}

TEST(ToLatin1, KeepsLatin1AndMarksTheRest)
{
    EXPECT_EQ(ToLatin1(u"117"), "117");
    EXPECT_EQ(ToLatin1(u"\u00FF\u0100"), "\xFF?");
    // A full-width digit is no digit; a surrogate pair becomes two marks.
    EXPECT_EQ(ToLatin1(u"\uFF11\U0001D7CE"), "???");
    EXPECT_EQ(ToLatin1(std::u16string(1, u'\0')), std::string(1, '\0'));
}

TEST(FitCaption, GrowsOnlyWhereTheCaptionIsWider)
{
    const TRect box{32, 56, 67, 13};
    EXPECT_EQ(FitCaption(box, 60, TAlign::Centre), box);
    EXPECT_EQ(FitCaption(box, 67, TAlign::Left), box);
    EXPECT_EQ(FitCaption(box, 71, TAlign::Left), (TRect{32, 56, 71, 13}));
    // A centred caption keeps its centre: 4 more pixels, 2 on each side.
    EXPECT_EQ(FitCaption(box, 71, TAlign::Centre), (TRect{30, 56, 71, 13}));
    EXPECT_EQ(FitCaption(box, 72, TAlign::Centre), (TRect{30, 56, 72, 13}));
}

TEST(CaptionRoom, ReachesToTheNeighboursOnItsLine)
{
    // Up to the number field.
    EXPECT_EQ(CaptionRoom(design::Label1), (TRect{8, 8, 216, 23}));
    // Halfway to "LSB", which may grow too.
    EXPECT_EQ(CaptionRoom(design::Label3), (TRect{32, 56, 38, 13}));
    // Alone on its line: to the group's frame, as far on the left as on the right.
    EXPECT_EQ(CaptionRoom(design::Label7), (TRect{5, 112, 130, 13}));
    // Between two captions: as far as the nearer halfway point, on both sides.
    EXPECT_EQ(CaptionRoom(design::Label9), (TRect{106, 112, 88, 13}));
}

// However far each caption grows into its room, it meets neither another caption's room nor a
// control, and stays inside its parent.
TEST(CaptionRoom, NeverOverlapsAnotherCaptionOrControl)
{
    const auto captions = [](const design::TControlDesign& c) {
        return c.Kind == design::TControlKind::Label || c.Kind == design::TControlKind::Link;
    };
    const auto overlap = [](const TRect& a, const TRect& b) {
        return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
    };
    for (const design::TControlDesign& caption : design::Controls) {
        if (!captions(caption))
            continue;
        const TRect room = CaptionRoom(caption.Id);
        EXPECT_TRUE(Inside(caption.Rect, room)) << caption.Name;
        const int parentWidth = caption.Parent == design::Window
            ? design::ClientWidth
            : design::DesignOf(caption.Parent).Rect.Width;
        EXPECT_TRUE(room.X >= 0 && room.X + room.Width <= parentWidth) << caption.Name;
        for (const design::TControlDesign& other : design::Controls) {
            if (other.Id == caption.Id || other.Parent != caption.Parent)
                continue;
            const TRect taken = captions(other) ? CaptionRoom(other.Id) : other.Rect;
            EXPECT_FALSE(overlap(room, taken)) << caption.Name << " and " << other.Name;
        }
    }
}

// Scaled, a caption's room keeps CaptionGap times the scale between its text and the ink of a caption
// placed before it on its line, and stays as wide on either side of a centred caption.
TEST(CaptionRoomAt, KeepsClearOfTheInkOfTheCaptionBefore)
{
    struct Case {
        const char* Name;
        double Scale;
        std::optional<TInkSpan> Label9Ink;
        TRect Label10Room;
    };
    const Case Cases[] = {
        // Far enough already: the room of the design, halfway to the neighbour's.
        {"nothing placed", 1.0, std::nullopt, CaptionRoom(design::Label10)},
        {"far ink", 1.0, TInkSpan{110, 186}, CaptionRoom(design::Label10)},
        // 8 pixels past an ink that ends at 190: from 198, 2 pixels left of the box on either side.
        {"near ink", 1.0, TInkSpan{110, 190}, TRect{198, 112, 76, 13}},
        // At 150 %: 12 pixels past 285; the box is 300 to 408, the halfway point 291.
        {"near ink at 150 %", 1.5, TInkSpan{165, 285}, TRect{297, 168, 114, 20}},
        {"ink over the box", 1.5, TInkSpan{165, 299}, TRect{300, 168, 108, 20}},
    };
    for (const Case& c : Cases) {
        TPlacedInks placed{};
        placed[static_cast<std::size_t>(design::Label9)] = c.Label9Ink;
        // A caption on another line is no neighbour, wherever its ink lies.
        placed[static_cast<std::size_t>(design::Label6)] = TInkSpan{190, 300};
        EXPECT_EQ(CaptionRoomAt(design::Label10, c.Scale, placed), c.Label10Room) << c.Name;
    }
    EXPECT_EQ(CaptionRoomAt(design::Label9, 1.0, {}), CaptionRoom(design::Label9));
}

// The largest size at which the grown box lies in the room with the clear pixels to spare and the
// line fits the box's height; the smallest size where none does.
TEST(FitCaptionIn, TakesTheLargestSizeThatFits)
{
    struct Case {
        const char* Name;
        TAlign Align;
        int WidthPerPixel;
        int Leading;
        int Clear;
        int Pixels;
        TRect Box;
    };
    const TRect place{32, 56, 67, 13};
    const TRect room{20, 56, 91, 13};
    const Case Cases[] = {
        {"within its box", TAlign::Centre, 6, 2, 1, 11, place},
        {"grown about its centre", TAlign::Centre, 8, 2, 1, 11, {22, 56, 88, 13}},
        {"with no pixel to spare", TAlign::Centre, 8, 2, 2, 10, {26, 56, 80, 13}},
        {"grown to the right", TAlign::Left, 7, 2, 1, 11, {32, 56, 77, 13}},
        {"too tall", TAlign::Left, 1, 4, 0, 9, place},
        {"at the smallest whatever its room", TAlign::Left, 40, 2, 1, SmallestCaptionPixels,
            {32, 56, 40 * SmallestCaptionPixels, 13}},
    };
    for (const Case& c : Cases) {
        const TCaptionFit fit = FitCaptionIn(place, c.Align, room, 11, c.Clear, [&c](int pixels) {
            return TCaptionText{c.WidthPerPixel * pixels, pixels + c.Leading};
        });
        EXPECT_EQ(fit.Pixels, c.Pixels) << c.Name;
        EXPECT_EQ(fit.Box, c.Box) << c.Name;
    }
}

TEST(PictureBox, AWholeScaleThatTheBoxHoldsCentred)
{
    struct Case {
        int Width;
        int Height;
        double Scale;
        TRect Place;
    };
    constexpr Case Cases[] = {
        {23, 22, 1.0, {3, 3, 16, 16}},
        {29, 28, 1.25, {6, 6, 16, 16}},
        // 32 pixels would fit, but the screen asks for one and a half: one it is.
        {35, 33, 1.5, {9, 8, 16, 16}},
        {46, 44, 2.0, {7, 6, 32, 32}},
        {46, 44, 1.9999999, {7, 6, 32, 32}},
        // A box too small for twice the picture holds it once; one smaller still, once all the same.
        {20, 20, 2.0, {2, 2, 16, 16}},
        {10, 10, 1.0, {-3, -3, 16, 16}},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(PictureBox(16, c.Width, c.Height, c.Scale), c.Place) << c.Width << " by " << c.Height;
}

TEST(ReadoutValue, DropsThePaddingBlanks)
{
    EXPECT_EQ(ReadoutValue("  0"), "0");
    EXPECT_EQ(ReadoutValue(" -5"), "-5");
    EXPECT_EQ(ReadoutValue("    "), "");
    EXPECT_EQ(ReadoutValue("10"), "10");
}

// The design's own numbers for each readout, so that a wrong place or character count shows.
TEST(Design, ReadoutsHaveTheirPlacesSizesAndFirstTexts)
{
    struct Case {
        design::TControlId Id;
        TRect Rect;
        std::string_view Text;
    };
    constexpr Case Cases[] = {
        {design::LCDMSB, {16, 21, 52, 28}, "  0"},
        {design::LCDLSB, {72, 21, 52, 28}, "  0"},
        {design::LCD16, {32, 77, 82, 28}, "    0"},
        {design::LCDB, {40, 77, 52, 28}, "127"},
        {design::LCDMIDI, {40, 21, 52, 28}, "127"},
        {design::LCDMIDI_Dr, {32, 77, 52, 28}, "127"},
        {design::LCDB_Dr, {120, 77, 52, 28}, "127"},
        {design::LCDCh, {208, 77, 37, 28}, "10"},
    };
    int readouts = 0;
    for (const design::TControlDesign& control : design::Controls)
        readouts += control.Kind == design::TControlKind::Readout ? 1 : 0;
    EXPECT_EQ(readouts, static_cast<int>(std::size(Cases)));
    for (const Case& c : Cases) {
        const design::TControlDesign& readout = design::DesignOf(c.Id);
        EXPECT_EQ(readout.Kind, design::TControlKind::Readout) << readout.Name;
        EXPECT_EQ(readout.Rect, c.Rect) << readout.Name;
        EXPECT_EQ(readout.Text, c.Text) << readout.Name;
        // The first text fills every cell and no more.
        EXPECT_EQ(readout.Chars, static_cast<int>(c.Text.size())) << readout.Name;
    }
    EXPECT_EQ(design::InWindow(design::LCDCh), (TRect{216, 125, 37, 28}));
    EXPECT_EQ(design::InWindow(design::EditNr), (TRect{224, 4, 73, 29}));
}

} // namespace
