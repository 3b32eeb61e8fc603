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
    std::string text;
    text.reserve(DrumSysExTemplate.size() * 3 - 1);
    for (const std::int32_t slot : DrumSysExTemplate) {
        const auto byte = static_cast<unsigned>(SlotByte(slot, part)) & 0xFFu;
        if (!text.empty())
            text += ' ';
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 0xFu];
    }
    return text;
}

} // namespace velmora
