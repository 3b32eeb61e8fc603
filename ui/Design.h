// The window's design: every control's place and size in pixels at 96 dots per inch.
#pragma once

namespace velmora::design {

struct TRect {
    int X, Y, Width, Height;
};

struct TPlace {
    int X, Y;
};

inline constexpr int ClientWidth = 307;
inline constexpr int ClientHeight = 218;

// Font heights in pixels.
inline constexpr int DefaultFontHeight = 11;
inline constexpr int EntryLabelFontHeight = 19;
inline constexpr int NumberFontHeight = 17;
inline constexpr int MessageFontHeight = 11;

// Places relative to the window.
inline constexpr TRect Label1{8, 8, 213, 23};
inline constexpr TRect TxtCopyright{16, 200, 275, 13};
inline constexpr TRect EditNr{224, 4, 73, 29};
inline constexpr TRect GroupBank{8, 48, 137, 137};
inline constexpr TRect GroupPgm{160, 48, 137, 137};
inline constexpr TRect GroupDrum{8, 48, 289, 137};

// Places relative to GroupBank; a readout's size follows from its character count.
inline constexpr TRect Label3{32, 56, 20, 13};
inline constexpr TPlace LCDMSB{16, 21};
inline constexpr TRect Label2{88, 56, 17, 13};
inline constexpr TPlace LCDLSB{72, 21};
inline constexpr TPlace LCD16{32, 77};
inline constexpr TRect Label4{56, 112, 27, 13};

// Places relative to GroupPgm.
inline constexpr TPlace LCDB{40, 77};
inline constexpr TRect Label7{32, 112, 76, 13};
inline constexpr TPlace LCDMIDI{40, 21};
inline constexpr TRect Label5{32, 56, 67, 13};

// Places relative to GroupDrum.
inline constexpr TRect Label6{8, 24, 256, 13};
inline constexpr TRect SpeedButton1{256, 40, 23, 22};
inline constexpr TPlace LCDMIDI_Dr{32, 77};
inline constexpr TRect Label8{24, 112, 67, 13};
inline constexpr TPlace LCDB_Dr{120, 77};
inline constexpr TRect Label9{112, 112, 76, 13};
inline constexpr TPlace LCDCh{208, 77};
inline constexpr TRect Label10{200, 112, 72, 13};
inline constexpr TRect EditD10{8, 40, 249, 22};
inline constexpr TRect UDCh{248, 77, 16, 28};

} // namespace velmora::design
