// What the window core answers to entries typed into the web window, for its tests to hold the page
// against: the design's places and, for each entry, the view, the message, the announcements and
// every readout's text with its lit dots as the core paints them at 96 dpi; the lit dots of one
// readout at another scale; and the first line a single-line field keeps of a paste. No expectation
// comes from the page's own module.
#include "Design.h"
#include "FormEvents.h"
#include "Readout.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace {

namespace design = velmora::design;

// Any colour but the lit yellow serves: the tests read only which pixels are lit.
constexpr velmora::TReadoutColours Colours{0xFFD4D0C8, 0xFF808080, 0xFFFFFFFF};

// The UTF-8 of a command line as UTF-16, as a browser's field holds it; a broken sequence becomes
// U+FFFD.
std::u16string FromUtf8(std::string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

// A JSON string of Latin-1 or UTF-16 text: every unit that is no printable ASCII escaped.
template <typename TChar> std::string JsonString(std::basic_string_view<TChar> text)
{
    std::string out = "\"";
    for (const TChar c : text) {
        const auto unit = static_cast<unsigned>(static_cast<std::make_unsigned_t<TChar>>(c));
        if (unit == '"' || unit == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(unit));
        } else if (unit < 0x20 || unit >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unit);
            out.append(escape);
        } else {
            out.push_back(static_cast<char>(unit));
        }
    }
    return out.append("\"");
}

std::string Json(std::string_view text)
{
    return JsonString(text);
}

std::string Json(std::u16string_view text)
{
    return JsonString(text);
}

std::string Rect(const design::TRect& rect)
{
    return "[" + std::to_string(rect.X) + "," + std::to_string(rect.Y) + "," + std::to_string(rect.Width)
        + "," + std::to_string(rect.Height) + "]";
}

// The rows of pixels of a readout `width` by `height` device pixels painted at `scale`, '#' where a
// dot is lit and '.' elsewhere.
std::string LitRows(std::string_view text, int chars, int width, int height, double scale)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    velmora::PaintReadout({pixels.data(), width, height, width}, text, chars, Colours, scale);
    std::string rows = "[";
    for (std::size_t start = 0; start < pixels.size(); start += static_cast<std::size_t>(width)) {
        std::string row;
        for (std::size_t i = start; i < start + static_cast<std::size_t>(width); ++i)
            row.push_back(pixels[i] == Colours.Lit ? '#' : '.');
        rows.append(start > 0 ? "," : "").append(Json(row));
    }
    return rows.append("]");
}

std::string Answer(std::string_view entry, int channel)
{
    const velmora::TFormAnswer answer = velmora::AnswerEntry(velmora::ToLatin1(FromUtf8(entry)), channel);
    std::string json = "{\"bankProgram\":";
    json.append(answer.BankProgram ? "true" : "false")
        .append(",\"drumView\":")
        .append(answer.DrumView ? "true" : "false")
        .append(",\"message\":")
        .append(answer.Message ? Json(*answer.Message) : "null")
        .append(",\"announcement\":")
        .append(Json(velmora::Announcement(answer)))
        .append(",\"channelEnd\":")
        .append(Json(velmora::ChannelEndAnnouncement(channel)));
    if (answer.Message) {
        const std::size_t length = answer.Message->size();
        json.append(",\"copiedWhole\":")
            .append(Json(velmora::CopyAnnouncement(length, {0, length}, true)))
            .append(",\"copiedPart\":")
            .append(Json(velmora::CopyAnnouncement(length, {0, length / 2}, true)))
            .append(",\"notCopied\":")
            .append(Json(velmora::CopyAnnouncement(length, {0, length}, false)));
    }
    json.append(",\"readouts\":{");
    const char* separator = "";
    for (const auto& [readout, text] : answer.Readouts) {
        const design::TControlDesign& control = design::DesignOf(readout);
        json.append(separator)
            .append(Json(control.Name))
            .append(":{\"text\":")
            .append(Json(text))
            .append(",\"value\":")
            .append(Json(velmora::ReadoutValue(text)))
            .append(",\"caption\":")
            .append(Json(control.AccessibleName))
            .append(",\"drumView\":")
            .append(control.Parent == design::GroupDrum ? "true" : "false")
            .append(",\"chars\":")
            .append(std::to_string(control.Chars))
            .append(",\"rect\":")
            .append(Rect(design::InWindow(readout)))
            .append(",\"lit\":")
            .append(LitRows(text, control.Chars, control.Rect.Width, control.Rect.Height, 1.0))
            .append("}");
        separator = ",";
    }
    return json.append("}}");
}

} // namespace

template <typename TNumber> bool Parse(std::string_view text, TNumber& number)
{
    return std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{} && number > 0;
}

// One readout painted at a scale into a canvas of the given device size, as its lit rows.
int PrintScaled(const std::vector<std::string_view>& arguments)
{
    double scale = 0;
    int width = 0;
    int height = 0;
    int chars = 0;
    if (arguments.size() != 7 || !Parse(arguments[2], scale) || !Parse(arguments[3], width)
        || !Parse(arguments[4], height) || !Parse(arguments[5], chars))
        return 2;
    const std::string rows = LitRows(arguments[6], chars, width, height, scale) + "\n";
    return std::fputs(rows.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

// What a single-line field keeps of each pasted text, as a JSON array.
int PrintFirstLines(const std::vector<std::string_view>& arguments)
{
    std::string out = "[";
    for (std::size_t i = 2; i < arguments.size(); ++i)
        out.append(i > 2 ? "," : "").append(Json(velmora::FirstLine(FromUtf8(arguments[i]))));
    out.append("]\n");
    return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv, argv + argc);
    if (arguments.size() > 1 && arguments[1] == "scaled") {
        const int status = PrintScaled(arguments);
        if (status == 2)
            std::fprintf(stderr, "usage: velmora_readout_dots scaled SCALE WIDTH HEIGHT CHARS TEXT\n");
        return status;
    }
    if (arguments.size() > 1 && arguments[1] == "first-lines")
        return PrintFirstLines(arguments);
    int channel = 0;
    if (arguments.size() < 2
        || std::from_chars(arguments[1].data(), arguments[1].data() + arguments[1].size(), channel).ec
            != std::errc{}
        || channel < design::FirstChannel || channel > design::LastChannel) {
        std::fprintf(stderr,
            "usage: velmora_readout_dots CHANNEL [ENTRY...]\n"
            "       velmora_readout_dots scaled SCALE WIDTH HEIGHT CHARS TEXT\n"
            "       velmora_readout_dots first-lines TEXT...\n"
            "prints the design's places and the window core's answer to each entry as JSON, one\n"
            "readout's lit dots at a scale, or the first line a field keeps of each pasted text\n");
        return 2;
    }
    std::string out = "{\"controls\":{";
    for (const design::TControlDesign& control : design::Controls) {
        const design::TRect place = design::InWindow(control.Id);
        out.append(control.Id == design::Controls.front().Id ? "" : ",")
            .append(Json(control.Name))
            .append(":")
            .append(Rect(place));
    }
    out.append("},\n\"answers\":[");
    for (std::size_t i = 2; i < arguments.size(); ++i)
        out.append(i > 2 ? ",\n" : "").append(Answer(arguments[i], channel));
    out.append("]}\n");
    return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
