// The window's answer to each event and the rules its controls share.
#include "FormEvents.h"

#include "BankTable.h"
#include "Convert.h"

#include <algorithm>

namespace velmora {

namespace {

// What the announcements call the drum message.
constexpr std::string_view MessageName = "SysEx message";

// Where the B-bank program readout stands among the readouts of an answer.
constexpr std::size_t BankNumberIndex = static_cast<std::size_t>(
    std::find(ReadoutWriteOrder.begin(), ReadoutWriteOrder.end(), design::LCDB) - ReadoutWriteOrder.begin());

} // namespace

TFormAnswer AnswerEntry(std::string_view text, int channel)
{
    const std::int32_t number = ParseBankNumber(text);
    TReadoutSet readouts = ConvertNumber(number, channel);
    TFormAnswer answer;
    answer.BankProgram = IsBankProgram(number);
    answer.DrumView = readouts.View == rvDrumSet;
    if (answer.DrumView)
        answer.Message = std::move(readouts.SysExText);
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
    std::string_view separator;
    for (const auto& [readout, shown] : answer.Readouts) {
        const design::TControlDesign& control = design::DesignOf(readout);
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
    if (position < design::FirstChannel || position > design::LastChannel || position == drumChannel)
        return std::nullopt;
    return position;
}

std::string ToLatin1(std::u16string_view text)
{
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
    const int left = align == design::TAlign::Centre ? growth / 2 : 0;
    return {box.X - left, box.Y, neededWidth, box.Height};
}

design::TRect CaptionRoom(design::TControlId caption)
{
    using design::Controls;
    // A group's frame is drawn inside its rectangle; text keeps clear of it, and of the window's edge.
    constexpr int Inset = 2;
    const design::TControlDesign& self = design::DesignOf(caption);
    const design::TRect box = self.Rect;
    const int parentWidth
        = self.Parent == design::Window ? design::ClientWidth : design::DesignOf(self.Parent).Rect.Width;

    int left = Inset;
    int right = parentWidth - Inset;
    for (const design::TControlDesign& other : Controls) {
        const design::TRect& rect = other.Rect;
        const bool sameLine = other.Parent == self.Parent && other.Id != caption
            && rect.Y < box.Y + box.Height && box.Y < rect.Y + rect.Height;
        if (!sameLine)
            continue;
        const bool shares = design::IsCaption(other);
        if (rect.X >= box.X + box.Width) {
            const int gap = rect.X - (box.X + box.Width);
            right = std::min(right, shares ? box.X + box.Width + gap / 2 : rect.X);
        } else if (rect.X + rect.Width <= box.X) {
            const int gap = box.X - (rect.X + rect.Width);
            left = std::max(left, shares ? box.X - gap / 2 : rect.X + rect.Width);
        }
    }

    if (self.Align == design::TAlign::Left)
        return {box.X, box.Y, right - box.X, box.Height};
    // A centred caption grows about its centre: its room is as wide on either side.
    const int side = std::min(box.X - left, right - (box.X + box.Width));
    return {box.X - side, box.Y, box.Width + 2 * side, box.Height};
}

std::string_view ReadoutValue(std::string_view shown)
{
    const std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

} // namespace velmora
