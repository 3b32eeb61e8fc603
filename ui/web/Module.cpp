// The page's core: the design, the answers to events and the readout's pixels, exported to the page's
// JavaScript as plain functions over numbers; the page lends it the measure of a caption's text. Texts go out
// as NUL-terminated UTF-8 in a scratch buffer that the next such call reuses; the field's text comes in
// through the entry buffer.
#include "Contrast.h"
#include "CopyPicturePixels.h"
#include "Design.h"
#include "FormEvents.h"
#include "Readout.h"
#include "Version.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora;

// The page writes the field's text here as UTF-16, at most the field's length limit.
std::array<char16_t, design::EntryMaxLength> EntryBuffer;
// The page writes a readout's text here, as ASCII, before painting it.
std::array<char, 8> ReadoutTextBuffer;

TFormAnswer LastAnswer;
TCaptionFit LastFit;
std::string Scratch;
std::vector<std::uint32_t> Pixels;

const char* Out(std::string_view text)
{
    Scratch.assign(text);
    return Scratch.c_str();
}

const design::TControlDesign& Control(int index)
{
    return design::Controls[static_cast<std::size_t>(std::clamp(index, 0, int(design::ControlCount) - 1))];
}

std::u16string_view Entry(int length)
{
    return {EntryBuffer.data(), static_cast<std::size_t>(std::clamp(length, 0, design::EntryMaxLength))};
}

// The canvas's byte order, R, G, B, A, from 0xAARRGGBB.
constexpr std::uint32_t ToCanvas(std::uint32_t argb)
{
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

std::uint32_t* PixelsFor(int width, int height)
{
    Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return Pixels.data();
}

// Canvases are sized by the page; anything larger than a screen is a fault, not a readout.
bool SaneSize(int width, int height)
{
    constexpr int Largest = 4096;
    return width > 0 && height > 0 && width <= Largest && height <= Largest;
}

} // namespace

extern "C" {

// The page measures a caption's text as it draws it, in the caption's font at a character height of
// `pixels`, at the design's scale: the width of the text and the height of its line.
[[clang::import_module("page"), clang::import_name("caption_width")]] int PageCaptionWidth(
    int index, int pixels);
[[clang::import_module("page"), clang::import_name("caption_line_height")]] int PageCaptionLineHeight(
    int index, int pixels);

// The design table.
[[clang::export_name("control_count")]] int ControlCount()
{
    return static_cast<int>(design::ControlCount);
}
[[clang::export_name("control_name")]] const char* ControlName(int index)
{
    return Out(Control(index).Name);
}
[[clang::export_name("control_kind")]] int ControlKind(int index)
{
    return static_cast<int>(Control(index).Kind);
}
[[clang::export_name("control_parent")]] int ControlParent(int index)
{
    return static_cast<int>(Control(index).Parent);
}
// The rectangle relative to the parent: 0 x, 1 y, 2 width, 3 height.
[[clang::export_name("control_rect")]] int ControlRect(int index, int side)
{
    const design::TRect& rect = Control(index).Rect;
    const std::array<int, 4> sides{rect.X, rect.Y, rect.Width, rect.Height};
    return sides[static_cast<std::size_t>(std::clamp(side, 0, 3))];
}
[[clang::export_name("control_text")]] const char* ControlText(int index)
{
    return Out(Control(index).Text);
}
[[clang::export_name("control_font")]] int ControlFont(int index)
{
    return static_cast<int>(Control(index).Font);
}
[[clang::export_name("control_centred")]] int ControlCentred(int index)
{
    return Control(index).Align == design::TAlign::Centre;
}
[[clang::export_name("control_chars")]] int ControlChars(int index)
{
    return Control(index).Chars;
}
[[clang::export_name("control_accessible_name")]] const char* ControlAccessibleName(int index)
{
    return Out(Control(index).AccessibleName);
}
[[clang::export_name("caption_of")]] int CaptionOfReadout(int index)
{
    return static_cast<int>(design::CaptionOf(Control(index).Id));
}
[[clang::export_name("font_family")]] const char* FontFamily(int role)
{
    return Out(
        design::Fonts[static_cast<std::size_t>(std::clamp(role, 0, int(design::Fonts.size()) - 1))].Family);
}
[[clang::export_name("font_pixels")]] int FontPixels(int role)
{
    return design::Fonts[static_cast<std::size_t>(std::clamp(role, 0, int(design::Fonts.size()) - 1))]
        .PixelHeight;
}
[[clang::export_name("font_bold")]] int FontBold(int role)
{
    return design::Fonts[static_cast<std::size_t>(std::clamp(role, 0, int(design::Fonts.size()) - 1))].Bold;
}
[[clang::export_name("client_width")]] int ClientWidth()
{
    return design::ClientWidth;
}
[[clang::export_name("client_height")]] int ClientHeight()
{
    return design::ClientHeight;
}
[[clang::export_name("announcement_rest_ms")]] int AnnouncementRestMs()
{
    return design::AnnouncementRestMs;
}
[[clang::export_name("entry_max_length")]] int EntryMaxLength()
{
    return design::EntryMaxLength;
}
[[clang::export_name("first_channel")]] int FirstChannel()
{
    return design::FirstChannel;
}
[[clang::export_name("last_channel")]] int LastChannel()
{
    return design::LastChannel;
}
[[clang::export_name("start_channel")]] int StartChannel()
{
    return design::StartChannel;
}
[[clang::export_name("channel_up_name")]] const char* ChannelUpName()
{
    return Out(design::ChannelUpName);
}
[[clang::export_name("channel_down_name")]] const char* ChannelDownName()
{
    return Out(design::ChannelDownName);
}
[[clang::export_name("title")]] const char* Title()
{
    return Out(ApplicationTitle);
}
[[clang::export_name("homepage")]] const char* Homepage()
{
    return Out(HomepageUrl);
}

// A caption's box and font size by the desktop windows' rule: grown for the font at hand, and shrunk
// where even its room is too narrow. Returns the character height; caption_box gives the box.
[[clang::export_name("fit_caption")]] int FitCaptionOf(int index)
{
    const design::TControlDesign& control = Control(index);
    LastFit = FitCaptionIn(control.Rect, control.Align, CaptionRoom(control.Id),
        design::FontFor(control.Font).PixelHeight, 0, [index](int pixels) {
            return TCaptionText{PageCaptionWidth(index, pixels), PageCaptionLineHeight(index, pixels)};
        });
    return LastFit.Pixels;
}
// The box of the last fitted caption: 0 x, 1 y, 2 width, 3 height.
[[clang::export_name("caption_box")]] int CaptionBox(int side)
{
    const std::array<int, 4> sides{LastFit.Box.X, LastFit.Box.Y, LastFit.Box.Width, LastFit.Box.Height};
    return sides[static_cast<std::size_t>(std::clamp(side, 0, 3))];
}

// The answers to events.
[[clang::export_name("entry_buffer")]] char16_t* EntryBufferAddress()
{
    return EntryBuffer.data();
}
// Answers the entry buffer's `length` characters with the channel: 1 for the drum-set view, else 0.
[[clang::export_name("answer")]] int Answer(int length, int channel)
{
    LastAnswer = AnswerEntry(ToLatin1(Entry(length)), channel);
    return LastAnswer.DrumView ? 1 : 0;
}
[[clang::export_name("answer_readout_count")]] int AnswerReadoutCount()
{
    return static_cast<int>(LastAnswer.Readouts.size());
}
[[clang::export_name("answer_readout")]] int AnswerReadout(int index)
{
    return static_cast<int>(
        LastAnswer.Readouts[static_cast<std::size_t>(std::clamp(index, 0, AnswerReadoutCount() - 1))]
            .Readout);
}
[[clang::export_name("answer_readout_text")]] const char* AnswerReadoutText(int index)
{
    return Out(
        LastAnswer.Readouts[static_cast<std::size_t>(std::clamp(index, 0, AnswerReadoutCount() - 1))].Text);
}
[[clang::export_name("answer_message")]] const char* AnswerMessage()
{
    return Out(LastAnswer.Message.value_or(std::string()));
}
[[clang::export_name("answer_announcement")]] const char* AnswerAnnouncement()
{
    return Out(Announcement(LastAnswer));
}
// How many characters the readout text buffer holds.
[[clang::export_name("readout_text_capacity")]] int ReadoutTextCapacity()
{
    return static_cast<int>(ReadoutTextBuffer.size());
}
[[clang::export_name("readout_value")]] const char* ReadoutValueOf(int length)
{
    return Out(ReadoutValue({ReadoutTextBuffer.data(),
        static_cast<std::size_t>(std::clamp(length, 0, int(ReadoutTextBuffer.size())))}));
}
// The channel a click on the selector leaves, or 0 when it moved nothing.
[[clang::export_name("channel_after_click")]] int ChannelAfter(int channel, int position)
{
    return ChannelAfterClick(channel, position).value_or(0);
}
// What the copy button copies from a message of `length` characters with the selection given:
// 0 its start, 1 its length.
[[clang::export_name("copied_span")]] int CopiedSpanOf(int length, int start, int selected, int side)
{
    const TTextSpan span = CopiedSpan(static_cast<std::size_t>(std::max(length, 0)),
        {static_cast<std::size_t>(std::max(start, 0)), static_cast<std::size_t>(std::max(selected, 0))});
    return static_cast<int>(side == 0 ? span.Start : span.Length);
}
[[clang::export_name("copy_announcement")]] const char* CopyAnnouncementFor(
    int length, int start, int copied, int clipboardOpened)
{
    return Out(CopyAnnouncement(static_cast<std::size_t>(std::max(length, 0)),
        {static_cast<std::size_t>(std::max(start, 0)), static_cast<std::size_t>(std::max(copied, 0))},
        clipboardOpened != 0));
}

// The sentence for an arrow pressed at `channel` that moved nothing, as it points past the end; empty
// for a channel between the ends.
[[clang::export_name("channel_end_announcement")]] const char* ChannelEndAnnouncementFor(int channel)
{
    return Out(ChannelEndAnnouncement(channel));
}
// How much of the `length` characters in the entry buffer the number field keeps from a paste with room
// for `room` more: the first line, cut at a whole character.
[[clang::export_name("pasted_line")]] int PastedLineLength(int length, int room)
{
    return static_cast<int>(PastedLine(Entry(length), static_cast<std::size_t>(std::max(room, 0))).size());
}

// Colours, 0xRRGGBB, by the desktop windows' rules.
[[clang::export_name("link_colour")]] unsigned LinkColour(
    unsigned face, unsigned text, unsigned link, int highContrast)
{
    return LinkColourOn({face, text, link, highContrast != 0});
}

// The page writes a readout's text at this address before it paints the readout.
[[clang::export_name("readout_text_buffer")]] char* ReadoutTextAddress()
{
    return ReadoutTextBuffer.data();
}

// Pixels, in the canvas's byte order, of a buffer that the next painting reuses.
// A readout of `chars` cells showing the `length` characters of the readout text buffer, `width` by
// `height` device pixels at `scale` device pixels to the design's pixel; null for a size no canvas has.
[[clang::export_name("paint_readout")]] std::uint32_t* PaintReadoutPixels(int chars, int length, int width,
    int height, double scale, unsigned face, unsigned shadow, unsigned highlight, unsigned text,
    int highContrast)
{
    if (!SaneSize(width, height))
        return nullptr;
    std::uint32_t* const pixels = PixelsFor(width, height);
    TReadoutColours colours = ReadoutColoursIn(0xFF000000u | face, 0xFF000000u | shadow,
        0xFF000000u | highlight, 0xFF000000u | text, highContrast != 0);
    // The readout only fills with its colours and never mixes them: painted in the canvas's byte order
    // at once, its pixels need no second pass.
    for (std::uint32_t* colour : {&colours.Face, &colours.Shadow, &colours.Highlight, &colours.Lit})
        *colour = ToCanvas(*colour);
    if (colours.Unlit)
        colours.Unlit = ToCanvas(*colours.Unlit);
    PaintReadout({pixels, width, height, width},
        {ReadoutTextBuffer.data(),
            static_cast<std::size_t>(std::clamp(length, 0, int(ReadoutTextBuffer.size())))},
        chars, colours, scale);
    return pixels;
}
// The copy button's picture on a button `width` by `height` device pixels, at a whole scale and
// centred; its ground transparent.
[[clang::export_name("paint_copy_picture")]] std::uint32_t* PaintCopyPictureOn(
    int width, int height, double scale, unsigned face, unsigned text, unsigned link, int highContrast)
{
    if (!SaneSize(width, height))
        return nullptr;
    std::uint32_t* const pixels = PixelsFor(width, height);
    PaintCopyPicture({pixels, width, height, width}, scale, {face, text, link, highContrast != 0});
    for (std::uint32_t& pixel : Pixels)
        pixel = ToCanvas(pixel);
    return pixels;
}
}
