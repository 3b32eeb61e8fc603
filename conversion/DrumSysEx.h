// The GS message that sets a part's Use For Rhythm Part to drum map 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

// Template slots above every byte value stand for the bytes that depend on the channel.
inline constexpr std::int32_t mkRhythmMap = 0xFF00;
inline constexpr std::int32_t mkPartAddress = 0xFF01;
inline constexpr std::int32_t mkChecksum = 0xFF02;

inline constexpr std::array<std::int32_t, 11> DrumSysExTemplate{
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, mkPartAddress, 0x15, mkRhythmMap, mkChecksum, 0xF7};

// GS numbers its part blocks with the tenth part, the usual drum part, first.
inline constexpr std::array<std::int32_t, 16> PartNumberTable{
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x10, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};

// The message as hex text, "F0 41 ... F7", for MIDI channel 1 to 16; empty for any other channel.
std::string BuildDrumSysEx(int channel);

} // namespace velmora
