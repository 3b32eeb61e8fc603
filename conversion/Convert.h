// Turns the typed B-bank program number and the drum channel into every text the window shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

enum class TReadoutView { rvBankProgram, rvDrumSet };
using enum TReadoutView;

struct TReadoutSet {
    TReadoutView View = rvBankProgram;
    std::string MsbText; // "%3d"
    std::string LsbText; // "%3d"
    std::string Bank14Text; // "%5d" of MSB * 128 + LSB
    std::string ProgramText; // "%3d" of the 1-based program
    std::string BankNumberText; // "%3d" of the number as typed
    std::string ChannelText; // "%2d"
    std::string SysExText; // empty unless View is rvDrumSet

    friend bool operator==(const TReadoutSet&, const TReadoutSet&) = default;
};

// Leading blanks, then decimal with an optional sign, or hex after "$", "x", "X", "0x" or "0X";
// the number must end the text. Anything else, and anything out of the 32-bit range, gives 0.
std::int32_t ParseBankNumber(std::string_view text);

// `value` right-aligned in at least `width` characters, as printf's "%*d" writes it.
std::string FormatPadded(std::int32_t value, int width);

TReadoutSet ConvertEntry(std::string_view text, int channel);

// The readout texts for a number already parsed from the entry.
TReadoutSet ConvertNumber(std::int32_t number, int channel);

} // namespace velmora
