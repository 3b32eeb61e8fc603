// The window's design, shared by every window: each control's kind, parent, place, size, text and
// font in pixels at 96 dots per inch, in creation order.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velmora::design {

struct TRect {
    int X, Y, Width, Height;

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

inline constexpr int ClientWidth = 307;
inline constexpr int ClientHeight = 218;

// The height of the system's default text that the design's pixel sizes were made for.
inline constexpr int DesignTextHeight = 13;

enum class TFontRole { Default, EntryLabel, Number, Message };

struct TFontDesign {
    std::string_view Family;
    int PixelHeight; // the character height, without internal leading
    bool Bold;
};

// Indexed by TFontRole.
inline constexpr std::array<TFontDesign, 4> Fonts{{
    {"Tahoma", 11, false},
    {"Tahoma", 19, false},
    {"Tahoma", 17, true},
    {"Courier New", 11, false},
}};

constexpr const TFontDesign& FontFor(TFontRole role)
{
    return Fonts[static_cast<std::size_t>(role)];
}

enum class TControlKind { Label, Link, Edit, Group, Readout, CopyButton, UpDown };

// Every control by name, in creation order; Window stands for the window itself as a parent.
enum class TControlId {
    Label1,
    TxtCopyright,
    EditNr,
    GroupBank,
    Label3,
    LCDMSB,
    Label2,
    LCDLSB,
    LCD16,
    Label4,
    GroupPgm,
    LCDB,
    Label7,
    LCDMIDI,
    Label5,
    GroupDrum,
    Label6,
    SpeedButton1,
    LCDMIDI_Dr,
    Label8,
    LCDB_Dr,
    Label9,
    LCDCh,
    Label10,
    EditD10,
    UDCh,
    Window,
};

inline constexpr std::size_t ControlCount = static_cast<std::size_t>(TControlId::Window);

enum class TAlign { Left, Centre };

struct TControlDesign {
    TControlId Id;
    std::string_view Name;
    TControlKind Kind;
    TControlId Parent;
    TRect Rect; // relative to the parent's client area
    std::string_view Text; // UTF-8: the caption, or the first text of a field or readout
    TFontRole Font = TFontRole::Default;
    TAlign Align = TAlign::Left;
    int Chars = 0; // a readout's character count
    std::string_view AccessibleName = {}; // what screen readers call it, where its text does not say
};

// A caption is a label or the link: text in a box that a wider font than the design's may outgrow.
constexpr bool IsCaption(const TControlDesign& control)
{
    return control.Kind == TControlKind::Label || control.Kind == TControlKind::Link;
}

// A readout with n characters is 7 + 15n by 28 pixels.
constexpr TRect ReadoutRect(int x, int y, int chars)
{
    return {x, y, 7 + 15 * chars, 28};
}

inline constexpr std::string_view CaptionMsb = "MSB";
inline constexpr std::string_view CaptionLsb = "LSB";
inline constexpr std::string_view Caption16Bit = "16 Bit";
inline constexpr std::string_view CaptionProgram = "MIDI-Program";
inline constexpr std::string_view CaptionBankProgram = "B-Bank Program";
inline constexpr std::string_view CaptionChannel = "Drums Channel";
inline constexpr std::string_view CaptionMessage = "Switch to Drums in selected channel (SysEx message)";

using enum TControlId;
using enum TControlKind;

inline constexpr std::array<TControlDesign, ControlCount> Controls{{
    {Label1, "Label1", Label, Window, {8, 8, 213, 23}, "Enter Bank Program #: B", TFontRole::EntryLabel},
    {TxtCopyright, "TxtCopyright", Link, Window, {16, 200, 275, 13},
        "Velmora \u00A9 The Velmora developers \u2013 visit our web site"},
    {EditNr, "EditNr", Edit, Window, {224, 4, 73, 29}, "0", TFontRole::Number, TAlign::Left, 0,
        "Bank program number"},
    {GroupBank, "GroupBank", Group, Window, {8, 48, 137, 137}, "Bank"},
    {Label3, "Label3", Label, GroupBank, {32, 56, 20, 13}, CaptionMsb},
    {LCDMSB, "LCDMSB", Readout, GroupBank, ReadoutRect(16, 21, 3), "  0", TFontRole::Default, TAlign::Left, 3,
        CaptionMsb},
    {Label2, "Label2", Label, GroupBank, {88, 56, 17, 13}, CaptionLsb},
    {LCDLSB, "LCDLSB", Readout, GroupBank, ReadoutRect(72, 21, 3), "  0", TFontRole::Default, TAlign::Left, 3,
        CaptionLsb},
    {LCD16, "LCD16", Readout, GroupBank, ReadoutRect(32, 77, 5), "    0", TFontRole::Default, TAlign::Left, 5,
        Caption16Bit},
    {Label4, "Label4", Label, GroupBank, {56, 112, 27, 13}, Caption16Bit},
    {GroupPgm, "GroupPgm", Group, Window, {160, 48, 137, 137}, "Program"},
    {LCDB, "LCDB", Readout, GroupPgm, ReadoutRect(40, 77, 3), "127", TFontRole::Default, TAlign::Left, 3,
        CaptionBankProgram},
    {Label7, "Label7", Label, GroupPgm, {32, 112, 76, 13}, CaptionBankProgram, TFontRole::Default,
        TAlign::Centre},
    {LCDMIDI, "LCDMIDI", Readout, GroupPgm, ReadoutRect(40, 21, 3), "127", TFontRole::Default, TAlign::Left,
        3, CaptionProgram},
    {Label5, "Label5", Label, GroupPgm, {32, 56, 67, 13}, CaptionProgram, TFontRole::Default, TAlign::Centre},
    {GroupDrum, "GroupDrum", Group, Window, {8, 48, 289, 137}, "Drum Set"},
    {Label6, "Label6", Label, GroupDrum, {8, 24, 256, 13}, CaptionMessage},
    {SpeedButton1, "SpeedButton1", CopyButton, GroupDrum, {256, 40, 23, 22}, "", TFontRole::Default,
        TAlign::Left, 0, "Copy SysEx message"},
    {LCDMIDI_Dr, "LCDMIDI_Dr", Readout, GroupDrum, ReadoutRect(32, 77, 3), "127", TFontRole::Default,
        TAlign::Left, 3, CaptionProgram},
    {Label8, "Label8", Label, GroupDrum, {24, 112, 67, 13}, CaptionProgram, TFontRole::Default,
        TAlign::Centre},
    {LCDB_Dr, "LCDB_Dr", Readout, GroupDrum, ReadoutRect(120, 77, 3), "127", TFontRole::Default, TAlign::Left,
        3, CaptionBankProgram},
    {Label9, "Label9", Label, GroupDrum, {112, 112, 76, 13}, CaptionBankProgram, TFontRole::Default,
        TAlign::Centre},
    {LCDCh, "LCDCh", Readout, GroupDrum, ReadoutRect(208, 77, 2), "10", TFontRole::Default, TAlign::Left, 2,
        CaptionChannel},
    {Label10, "Label10", Label, GroupDrum, {200, 112, 72, 13}, CaptionChannel, TFontRole::Default,
        TAlign::Centre},
    {EditD10, "EditD10", Edit, GroupDrum, {8, 40, 249, 22}, "", TFontRole::Message, TAlign::Left, 0,
        CaptionMessage},
    {UDCh, "UDCh", UpDown, GroupDrum, {248, 77, 16, 28}, "", TFontRole::Default, TAlign::Left, 0,
        "Drums channel"},
}};

constexpr const TControlDesign& DesignOf(TControlId id)
{
    return Controls[static_cast<std::size_t>(id)];
}

// Each entry sits at its own index, so DesignOf is a plain look-up.
static_assert([] {
    for (std::size_t i = 0; i < Controls.size(); ++i)
        if (static_cast<std::size_t>(Controls[i].Id) != i)
            return false;
    return true;
}());

// The label that captions a readout: the one beside it whose text is the readout's name; Window
// where there is none.
constexpr TControlId CaptionOf(TControlId readout)
{
    for (const TControlDesign& control : Controls)
        if (control.Kind == Label && control.Parent == DesignOf(readout).Parent
            && control.Text == DesignOf(readout).AccessibleName)
            return control.Id;
    return Window;
}

// Every readout has its caption.
static_assert([] {
    for (const TControlDesign& control : Controls)
        if (control.Kind == Readout && CaptionOf(control.Id) == Window)
            return false;
    return true;
}());

// The place of a control relative to the window's client area.
constexpr TRect InWindow(TControlId id)
{
    TRect rect = DesignOf(id).Rect;
    for (TControlId parent = DesignOf(id).Parent; parent != Window; parent = DesignOf(parent).Parent) {
        rect.X += DesignOf(parent).Rect.X;
        rect.Y += DesignOf(parent).Rect.Y;
    }
    return rect;
}

// A screen reader announces the result once the input has rested this long, so that a number typed
// quickly is announced once rather than at every keystroke.
inline constexpr int AnnouncementRestMs = 400;

// What screen readers call the selector's arrows, after what they change.
inline constexpr std::string_view ChannelUpName = "Drums channel up";
inline constexpr std::string_view ChannelDownName = "Drums channel down";

// The number field takes at most this many characters: far more than any number it converts needs,
// yet few enough that a huge paste cannot stall the window.
inline constexpr int EntryMaxLength = 255;

// The drum channel's selector.
inline constexpr int FirstChannel = 1;
inline constexpr int LastChannel = 16;
inline constexpr int StartChannel = 10;

// The copy button's 16 by 16 picture: k black, w white, n navy, m magenta (drawn transparent).
inline constexpr std::array<std::string_view, 16> CopyPicture{
    "mmmmmmmmmmmmmmmm",
    "kkkkkkkmmmmmmmmm",
    "kwwwwwkkmmmmmmmm",
    "kwwwwwkwkmmmmmmm",
    "kwwwwwkkkkmmmmmm",
    "kwwwwnnnnnnnmmmm",
    "kwwwwnwwwwwnnmmm",
    "kwwwwnwwwwwnwnmm",
    "kwwwwnwwwwwnnnnm",
    "kwwwwnwwwwwwwwnm",
    "kwwwwnwwwwwwwwnm",
    "kkkkknwwwwwwwwnm",
    "mmmmmnwwwwwwwwnm",
    "mmmmmnwwwwwwwwnm",
    "mmmmmnwwwwwwwwnm",
    "mmmmmnnnnnnnnnnm",
};

// The copy picture's colours as 0xRRGGBB; magenta marks the transparent ground.
inline constexpr unsigned CopyPictureMagenta = 0xFF00FF;
constexpr unsigned CopyPictureColour(char key)
{
    switch (key) {
    case 'k':
        return 0x000000;
    case 'w':
        return 0xFFFFFF;
    case 'n':
        return 0x000084;
    default:
        return CopyPictureMagenta;
    }
}

// The link's colour, 0xRRGGBB.
inline constexpr unsigned LinkColour = 0x0000FF;

} // namespace velmora::design
