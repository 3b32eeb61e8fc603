// Builds the drum-part message from its template, byte by byte.
#include "DrumSysEx.h"

namespace velmora {

namespace {

// 42 - part equals the Roland checksum of 40 part 15 01 for every part 0x10 to 0x1F.
constexpr std::int32_t ChecksumBase = 42;

std::int32_t SlotByte(std::int32_t slot, std::int32_t part)
{
    switch (slot) {
    case mkRhythmMap:
        return 1;
    case mkPartAddress:
        return part;
    case mkChecksum:
        return ChecksumBase - part;
    default:
        return slot;
    }
}

} // namespace

std::string BuildDrumSysEx(int channel)
{
    if (channel < 1 || channel > static_cast<int>(PartNumberTable.size()))
        return {};
    const std::int32_t part = PartNumberTable[static_cast<std::size_t>(channel - 1)];

    constexpr char HexDigits[] = "0123456789ABCDEF";
    // Two digits and a blank for every byte, made in a buffer and then copied into the text at once.
    std::array<char, DrumSysExTemplate.size() * 3> text{};
    char* next = text.data();
    for (const std::int32_t slot : DrumSysExTemplate) {
        const auto byte = static_cast<unsigned>(SlotByte(slot, part)) & 0xFFu;
        *next++ = HexDigits[byte >> 4];
        *next++ = HexDigits[byte & 0xFu];
        *next++ = ' ';
    }
    return {text.data(), text.size() - 1}; // no blank after the last byte
}

} // namespace velmora
