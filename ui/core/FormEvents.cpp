// The window's answer to each event and the rules its controls share.
#include "FormEvents.h"

#include "Convert.h"

namespace velmora {

TFormAnswer AnswerEntry(std::string_view text, int channel)
{
    TReadoutSet readouts = ConvertEntry(text, channel);
    TFormAnswer answer;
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

std::string_view ReadoutValue(std::string_view shown)
{
    const std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

} // namespace velmora
