/*
 * Parses the text into a bank number, looks up its entry and prints the readouts from it, adding
 * the SysEx text only for a drum set. The benchmark stops with an error if any readout differs
 * from ConvertEntry's.
 */
#include "SnprintfConvert.h"

#include "BankTable.h"
#include "DrumSysEx.h"

#include <cstdio>

namespace velmora::bench {

namespace {

std::string Printed(std::int32_t value, int width)
{
    // Eleven characters hold the longest 32-bit value; the width pads on the left and never cuts.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%*d", width, static_cast<int>(value));
    return std::string(buffer, static_cast<std::size_t>(length));
}

int MessageByte(std::int32_t slot, std::int32_t part)
{
    switch (slot) {
    case mkRhythmMap:
        return 1;
    case mkPartAddress:
        return part;
    case mkChecksum:
        // Part 0x10 sums to 0x66 and gives 0x1A; the outer remainder turns 0x80 into 0, as for
        // part 0x2A.
        return (0x80 - (0x40 + part + 0x15 + 0x01) % 0x80) % 0x80;
    default:
        return slot;
    }
}

std::string PrintedSysEx(int channel)
{
    // Channels count from 1, so 0 would index far outside the table.
    const std::int32_t part = PartNumberTable[static_cast<std::size_t>(channel - 1)];
    std::string text;
    for (const std::int32_t slot : DrumSysExTemplate) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(MessageByte(slot, part)));
        if (!text.empty())
            text += ' ';
        text += hex;
    }
    return text;
}

} // namespace

TReadoutSet SnprintfConvertEntry(std::string_view text, int channel)
{
    const std::int32_t number = ParseBankNumber(text);
    const TBankEntry entry = BankEntryFor(number);

    TReadoutSet readouts;
    if (IsDrumSet(entry)) {
        readouts.View = rvDrumSet;
        readouts.SysExText = PrintedSysEx(channel);
    }
    readouts.MsbText = Printed(entry.MSB, 3);
    readouts.LsbText = Printed(entry.LSB, 3);
    // MSB 1 and LSB 2 give 130, padded to five characters.
    readouts.Bank14Text = Printed(entry.MSB * 128 + entry.LSB, 5);
    readouts.ProgramText = Printed(entry.Program + 1, 3);
    readouts.BankNumberText = Printed(number, 3);
    readouts.ChannelText = Printed(channel, 2);
    return readouts;
}

} // namespace velmora::bench
