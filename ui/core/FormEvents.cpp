// The window's answer to each event and the rules its controls share.
#include "FormEvents.h"

#include "BankTable.h"
#include "Convert.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// What the announcements call the drum message.
constexpr std::string_view MessageName = "SysEx message";

// Where the B-bank program readout stands among the readouts of an answer.
constexpr std::size_t BankNumberIndex = static_cast<std::size_t>(
    std::find(ReadoutWriteOrder.begin(), ReadoutWriteOrder.end(), design::LCDB) - ReadoutWriteOrder.begin());

} // namespace

// The text is parsed to one number, the number and channel are converted to readout texts, and
// those texts are then moved into the answer. The flag for a named program is taken from the
// number itself, because the readouts alone can't tell: an entry without a program shows zeros.
TFormAnswer AnswerEntry(std::string_view text, int channel)
{
    const std::int32_t number = ParseBankNumber(text);
    TReadoutSet readouts = ConvertNumber(number, channel);
    TFormAnswer answer;
    answer.BankProgram = IsBankProgram(number);
    answer.DrumView = readouts.View == rvDrumSet;
    // Outside the drum view Message stays without a value, which tells the window to leave its
    // message field alone; an empty string would be a new text instead.
    if (answer.DrumView)
        answer.Message = std::move(readouts.SysExText);
    // The rows must stand in the order of ReadoutWriteOrder, since Announcement finds the B-bank
    // number by its index there, 5. Braced lists are evaluated left to right, so ProgramText and
    // BankNumberText are each copied into their first row before the second row moves them away.
    answer.Readouts = {{
        {design::LCDMSB, std::move(readouts.MsbText)},
        {design::LCDLSB, std::move(readouts.LsbText)},
        {design::LCD16, std::move(readouts.Bank14Text)},
        {design::LCDMIDI, readouts.ProgramText},
        {design::LCDMIDI_Dr, std::move(readouts.ProgramText)},
        {design::LCDB, readouts.BankNumberText},
        {design::LCDB_Dr, std::move(readouts.BankNumberText)},
        {design::LCDCh, std::move(readouts.ChannelText)},
    }};
    return answer;
}

std::string Announcement(const TFormAnswer& answer)
{
    std::string sentence;
    if (!answer.BankProgram) {
        const auto& [readout, shown] = answer.Readouts[BankNumberIndex];
        return sentence.append("No bank program. ")
            .append(design::DesignOf(readout).AccessibleName)
            .append(" ")
            .append(ReadoutValue(shown))
            .append(".");
    }
    if (answer.DrumView)
        sentence.append(design::DesignOf(design::GroupDrum).Text).append(". ");
    // Empty before the first readout and a comma after it, so the list neither starts with a comma
    // nor needs a special case for its first item.
    std::string_view separator;
    for (const auto& [readout, shown] : answer.Readouts) {
        const design::TControlDesign& control = design::DesignOf(readout);
        // Both views' readouts are in every answer. One is spoken only when its being in the drum
        // group agrees with the view shown, so the program and B-bank numbers, held twice, aren't
        // read twice.
        if ((control.Parent == design::GroupDrum) != answer.DrumView)
            continue;
        sentence.append(separator).append(control.AccessibleName).append(" ").append(ReadoutValue(shown));
        separator = ", ";
    }
    if (answer.DrumView)
        sentence.append(separator).append(MessageName).append(" ready to copy");
    return sentence;
}

std::string CopyAnnouncement(std::size_t messageLength, TTextSpan copied, bool clipboardOpened)
{
    // Tested before the clipboard: with nothing to copy the result is empty even when the
    // clipboard did not open.
    if (copied.Length == 0)
        return {};
    if (!clipboardOpened)
        return std::string("The clipboard could not be opened: the ")
            .append(MessageName)
            .append(" was not copied.");
    if (copied.Length < messageLength)
        return std::string("Part of the ").append(MessageName).append(" copied.");
    return std::string(MessageName).append(" copied.");
}

std::optional<int> ChannelAfterClick(int drumChannel, int position)
{
    // The current channel is refused along with positions out of range, so a value returned is
    // always a real change.
    if (position < design::FirstChannel || position > design::LastChannel || position == drumChannel)
        return std::nullopt;
    return position;
}

std::string ChannelEndAnnouncement(int channel)
{
    if (channel != design::FirstChannel && channel != design::LastChannel)
        return {};
    return std::string(design::DesignOf(design::LCDCh).AccessibleName)
        .append(" ")
        .append(std::to_string(channel))
        .append(channel == design::FirstChannel ? " is the first channel." : " is the last channel.");
}

std::string ToLatin1(std::u16string_view text)
{
    // Starting from all '?' leaves only the characters up to 0xFF to be filled in. The length
    // stays that of the UTF-16 text, so a surrogate pair becomes two '?'.
    std::string latin1(text.size(), '?');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] <= 0xFF)
            latin1[i] = static_cast<char>(text[i]);
    }
    return latin1;
}

design::TRect FitCaption(const design::TRect& box, int neededWidth, design::TAlign align)
{
    if (neededWidth <= box.Width)
        return box;
    const int growth = neededWidth - box.Width;
    // An odd growth puts its extra pixel on the right: a centred box at 10, 20 wide, that needs 25
    // moves to 8 and ends at 33, 2 pixels more on the left and 3 on the right.
    const int left = align == design::TAlign::Centre ? growth / 2 : 0;
    return {box.X - left, box.Y, neededWidth, box.Height};
}

namespace {

// The edges of a caption's room in its parent, in design pixels, and whether each is shared with
// another caption's room.
struct TRoomEdges {
    int Left;
    int Right;
    bool LeftShared = false;
    bool RightShared = false;
};

// Starts from the parent's inner edges and lets each control on the caption's line pull in the
// side it stands on, so the nearest one decides. A control that overlaps the caption horizontally
// limits neither side.
TRoomEdges RoomEdges(design::TControlId caption)
{
    // A group's frame is drawn inside its rectangle; text keeps clear of it, and of the window's edge.
    constexpr int Inset = 2;
    const design::TControlDesign& self = design::DesignOf(caption);
    const design::TRect box = self.Rect;
    const int parentWidth
        = self.Parent == design::Window ? design::ClientWidth : design::DesignOf(self.Parent).Rect.Width;

    TRoomEdges edges{Inset, parentWidth - Inset};
    for (const design::TControlDesign& other : design::Controls) {
        const design::TRect& rect = other.Rect;
        // The comparisons are strict: boxes that only touch, one ending at the row where the other
        // starts, are not on the same line.
        const bool sameLine = other.Parent == self.Parent && other.Id != caption
            && rect.Y < box.Y + box.Height && box.Y < rect.Y + rect.Height;
        if (!sameLine)
            continue;
        const bool shares = design::IsCaption(other);
        if (rect.X >= box.X + box.Width) {
            const int gap = rect.X - (box.X + box.Width);
            // Halving rounds down for both captions, so their rooms can't overlap: with a box
            // ending at 30 and the next caption at 37, this room ends at 33 and the other starts
            // at 34.
            const int edge = shares ? box.X + box.Width + gap / 2 : rect.X;
            // The shared flag is replaced together with the edge, so it describes the neighbour
            // that set the edge and not one farther away.
            if (edge < edges.Right)
                edges = {edges.Left, edge, edges.LeftShared, shares};
        } else if (rect.X + rect.Width <= box.X) {
            const int gap = box.X - (rect.X + rect.Width);
            const int edge = shares ? box.X - gap / 2 : rect.X + rect.Width;
            if (edge > edges.Left)
                edges = {edge, edges.Right, shares, edges.RightShared};
        }
    }
    return edges;
}

// The room between `left` and `right` for a caption in `box`: a centred caption grows about its
// centre, so its room is as wide on either side.
design::TRect RoomBetween(const design::TRect& box, design::TAlign align, int left, int right)
{
    if (align == design::TAlign::Left)
        return {box.X, box.Y, right - box.X, box.Height};
    // The tighter side counts for both: a box from 20 to 60 between edges 2 and 70 has 18 and 10
    // to spare, so it gets 10 on each side, from 10 to 70.
    const int side = std::min(box.X - left, right - (box.X + box.Width));
    return {box.X - side, box.Y, box.Width + 2 * side, box.Height};
}

int Scaled(int value, double scale)
{
    return static_cast<int>(std::lround(value * scale));
}

} // namespace

design::TRect CaptionRoom(design::TControlId caption)
{
    const design::TControlDesign& self = design::DesignOf(caption);
    const TRoomEdges edges = RoomEdges(caption);
    return RoomBetween(self.Rect, self.Align, edges.Left, edges.Right);
}

// The edges are found in design pixels and scaled afterwards; only then do the inks, already in
// device pixels, draw them in.
design::TRect CaptionRoomAt(design::TControlId caption, double scale, const TPlacedInks& placed)
{
    const design::TControlDesign& self = design::DesignOf(caption);
    const TRoomEdges edges = RoomEdges(caption);
    const int x = Scaled(self.Rect.X, scale);
    const design::TRect box{
        x, Scaled(self.Rect.Y, scale), Scaled(self.Rect.Width, scale), Scaled(self.Rect.Height, scale)};
    int left = Scaled(edges.Left, scale);
    int right = Scaled(edges.Right, scale);
    // An ink may pull a shared edge in, but no farther than the caption's own box. At scale 1,
    // with the box ending at 60 and the edge at 70, an ink starting at 72 moves the edge to 64;
    // one starting at 65 would give 57, so the edge stops at 60.
    const int gap = Scaled(CaptionGap, scale);
    for (const design::TControlDesign& other : design::Controls) {
        const std::optional<TInkSpan>& ink = placed[static_cast<std::size_t>(other.Id)];
        const bool sameLine = other.Parent == self.Parent && other.Rect.Y < self.Rect.Y + self.Rect.Height
            && self.Rect.Y < other.Rect.Y + other.Rect.Height;
        if (!ink || !sameLine)
            continue;
        // Only the neighbours across a shared edge: their ink lies on that side of the room.
        if (edges.RightShared && ink->Left >= box.X + box.Width)
            right = std::max(std::min(right, ink->Left - gap), box.X + box.Width);
        else if (edges.LeftShared && ink->Right <= box.X)
            left = std::min(std::max(left, ink->Right + gap), box.X);
    }
    // The centring comes last, after both edges are final, so that an ink on one side narrows a
    // centred caption's room on the other side too.
    return RoomBetween(box, self.Align, left, right);
}

design::TRect PictureBox(int side, int width, int height, double scale)
{
    // A hair below a whole scale still counts as that scale: 96 * 2 / 96 may come out a hair short.
    constexpr double Tolerance = 1e-6;
    // The whole number of pictures that fit along the shorter side; `side` must not be zero.
    const int fitting = std::min(width, height) / side;
    // The lower bound of 1 wins over the fit. A 16-pixel picture in a 40 by 36 box at scale 2.5 is
    // drawn at 2, 32 pixels wide, at (4, 2); in a 10 by 10 box it stays at 16 and starts at (-3,
    // -3), past the box's edges.
    const int whole = std::max(1, std::min(static_cast<int>(scale + Tolerance), fitting));
    const int drawn = whole * side;
    return {(width - drawn) / 2, (height - drawn) / 2, drawn, drawn};
}

// The result is a view into `shown`, so it must not outlive that text.
std::string_view ReadoutValue(std::string_view shown)
{
    const std::size_t first = shown.find_first_not_of(' ');
    // A text of blanks alone ends here; past this point a non-blank exists, so the search from the
    // end finds one too.
    if (first == std::string_view::npos)
        return {};
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

} // namespace velmora
