// The window's answer to each event, the same for every window: what the number field's text and
// the drum channel make it show, and the small rules its controls follow.
#pragma once

#include "Design.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Hands a web address to the desktop, which each platform does its own way; true when it was taken.
using TOpenAddress = bool (*)(const std::string& target);

// The readouts in the order they are written, hidden ones included.
inline constexpr std::array<design::TControlId, 8> ReadoutWriteOrder{design::LCDMSB, design::LCDLSB,
    design::LCD16, design::LCDMIDI, design::LCDMIDI_Dr, design::LCDB, design::LCDB_Dr, design::LCDCh};

struct TReadoutText {
    design::TControlId Readout;
    std::string Text;
};

// What the window shows after the number field's text or the drum channel changed.
struct TFormAnswer {
    // The entry names a program of the B bank; every other entry shows the zero entry.
    bool BankProgram = false;
    // The Drum Set group replaces the Bank and Program groups.
    bool DrumView = false;
    // The message field's new text; in the bank view the field keeps the last message it was given.
    std::optional<std::string> Message;
    std::array<TReadoutText, ReadoutWriteOrder.size()> Readouts;
};

// `text` is the number field's whole content as Latin-1.
TFormAnswer AnswerEntry(std::string_view text, int channel);

// The sentence a screen reader announces for an answer: every number that the shown view's readouts
// show, each after its caption, in the order they are written; the drum-set view says so first and
// ends with the message that is ready to copy. An entry that names no program says so first and
// then the number it was taken for: the zeros the readouts show are no result.
std::string Announcement(const TFormAnswer& answer);

// The channel a click on the selector leaves, or nothing when the click moved nothing: some
// selectors notify even at their ends.
std::optional<int> ChannelAfterClick(int drumChannel, int position);

// The sentence a screen reader announces when a click on the selector's arrow that points past an end
// moved nothing: the channel and which end it is; empty for a channel between the ends.
std::string ChannelEndAnnouncement(int channel);

// Text for the conversion, which reads 8-bit text: characters beyond Latin-1 become '?', no digit.
std::string ToLatin1(std::u16string_view text);

// A single-line field keeps a pasted text up to its first line break; a CR before the LF goes too.
constexpr std::u16string_view FirstLine(std::u16string_view text)
{
    return text.substr(0, text.find_first_of(u"\r\n"));
}

// What a single-line field with room for `room` more UTF-16 units keeps of a pasted text: its first
// line, cut where the room ends, at a whole character as typing is. It never ends in the first half
// of a surrogate pair, whose second half is then cut off or missing.
constexpr std::u16string_view PastedLine(std::u16string_view text, std::size_t room)
{
    std::u16string_view line = FirstLine(text).substr(0, room);
    if (!line.empty() && line.back() >= 0xD800 && line.back() <= 0xDBFF)
        line.remove_suffix(1);
    return line;
}

// A part of a text: its first character and how many characters it holds.
struct TTextSpan {
    std::size_t Start = 0;
    std::size_t Length = 0;
};

// What the copy button copies from the message field: the field's selection, or the whole message
// when nothing is selected, so that the clipboard never keeps an older message than the one shown.
constexpr TTextSpan CopiedSpan(std::size_t messageLength, TTextSpan selection)
{
    return selection.Length > 0 ? selection : TTextSpan{0, messageLength};
}

// The sentence a screen reader announces after a copy of `copied` from a message of
// `messageLength` characters: that the message, or a part of it, was copied, or, where the clipboard
// could not be opened, that nothing was; empty when there was nothing to copy.
std::string CopyAnnouncement(std::size_t messageLength, TTextSpan copied, bool clipboardOpened);

// A caption's box, grown where the font at hand needs `neededWidth` pixels: a left-aligned caption
// grows to the right, a centred one by the same amount on both sides, so its centre stays.
design::TRect FitCaption(const design::TRect& box, int neededWidth, design::TAlign align);

// The room a caption may take where the font at hand needs more than its design box: the box
// widened as its alignment grows it (a centred caption by as much on either side, a left-aligned
// one to the right) up to its parent's inner edge and to the neighbours on its line, a control's
// edge or halfway to another caption, which may grow too.
design::TRect CaptionRoom(design::TControlId caption);

// Whether `inner` lies wholly inside `outer`.
constexpr bool Inside(const design::TRect& inner, const design::TRect& outer)
{
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width
        && inner.Y + inner.Height <= outer.Y + outer.Height;
}

// The smallest character height a caption is shrunk to where its font is too wide for its room.
inline constexpr int SmallestCaptionPixels = 7;

// The least clear face between the drawn texts of two captions side by side on one line, at 96 dpi:
// closer, they read as one phrase.
inline constexpr int CaptionGap = 8;

// Where a caption's text is drawn across its parent: the first inked column and one past the last.
struct TInkSpan {
    int Left = 0;
    int Right = 0;
};

// The inks of the captions placed so far, by control; empty for the others.
using TPlacedInks = std::array<std::optional<TInkSpan>, design::ControlCount>;

// CaptionRoom at `scale`, in device pixels, drawn back from the captions on its line that were placed
// before it so that CaptionGap times the scale of clear face stays between their texts and its own,
// where the room allows it; a centred caption's room stays as wide on either side.
design::TRect CaptionRoomAt(design::TControlId caption, double scale, const TPlacedInks& placed);

// What a caption's text needs at one font size, as a window measures it.
struct TCaptionText {
    int Width; // the width of the box that holds the text as it is drawn
    int LineHeight;
};

// A caption's box and its font's character height.
struct TCaptionFit {
    design::TRect Box;
    int Pixels;
};

// The caption at `place` grown for its text (FitCaption) in the largest font size from `pixels` down
// to SmallestCaptionPixels at which it fits `room`: the grown box lies inside the room with `clear`
// pixels to spare beside the text's ends (right of a left-aligned caption, both sides of a centred
// one) and the line is no taller than the box. At the smallest size it takes that size whatever its
// room. `measure(pixels)` gives the TCaptionText at a size.
template <typename TMeasure>
TCaptionFit FitCaptionIn(const design::TRect& place, design::TAlign align, const design::TRect& room,
    int pixels, int clear, TMeasure&& measure)
{
    const int sides = align == design::TAlign::Centre ? 2 : 1;
    for (;; --pixels) {
        const TCaptionText text = measure(pixels);
        const bool fits = Inside(FitCaption(place, text.Width + sides * clear, align), room)
            && text.LineHeight <= place.Height;
        if (fits || pixels <= SmallestCaptionPixels)
            return {FitCaption(place, text.Width, align), pixels};
    }
}

// Where a square picture of `side` pixels goes in a box `width` by `height`: at a whole scale, so
// that every stroke keeps one width, `scale` rounded down but at least 1 and no more than the box
// holds, and centred.
design::TRect PictureBox(int side, int width, int height, double scale);

// What a screen reader reads from a readout: its text without the padding blanks.
std::string_view ReadoutValue(std::string_view shown);

} // namespace velmora
