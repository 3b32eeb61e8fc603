// The drum-part message: known channels, and its text format for every channel.
#include "DrumSysEx.h"

#include <gtest/gtest.h>

#include <cctype>

namespace velmora {
namespace {

TEST(DrumSysEx, KnownChannels)
{
    struct Case {
        int channel;
        const char* message;
    };
    // The seventh byte changes with the channel, and not in step: 9 gives 19, 10 gives 10 and 11
    // gives 1A, so the cases take both sides of that jump and both ends of the range.
    constexpr Case Cases[] = {
        {1, "F0 41 10 42 12 40 11 15 01 19 F7"},
        {9, "F0 41 10 42 12 40 19 15 01 11 F7"},
        {10, "F0 41 10 42 12 40 10 15 01 1A F7"},
        {11, "F0 41 10 42 12 40 1A 15 01 10 F7"},
        {16, "F0 41 10 42 12 40 1F 15 01 0B F7"},
    };
    for (const auto& [channel, message] : Cases) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(BuildDrumSysEx(channel), message);
    }
}

// The checksum shortcut must agree with the Roland rule over address and data for every part.
TEST(DrumSysEx, EveryChannelHasTheFormatAndAValidChecksum)
{
    for (int channel = 1; channel <= 16; ++channel) {
        SCOPED_TRACE(channel);
        const std::string text = BuildDrumSysEx(channel);
        // Eleven two-digit bytes and ten blanks make 32. Another length ends the test here,
        // because the fixed offsets below need the whole text.
        ASSERT_EQ(text.size(), 32u);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i % 3 == 2)
                EXPECT_EQ(text[i], ' ') << "at " << i;
            else
                EXPECT_TRUE(
                    std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] >= 'A' && text[i] <= 'F'))
                    << "at " << i;
        }
        unsigned sum = 0;
        // Byte n starts at character 3n, its two digits being followed by a blank; bytes 5 to 8
        // are the address and data.
        for (std::size_t byte = 5; byte <= 8; ++byte)
            sum += static_cast<unsigned>(std::stoul(text.substr(byte * 3, 2), nullptr, 16));
        constexpr std::size_t ChecksumByte = 9;
        const auto checksum
            = static_cast<unsigned>(std::stoul(text.substr(ChecksumByte * 3, 2), nullptr, 16));
        // For channel 1, 40 + 11 + 15 + 01 is hex 67, or 103, and the checksum 19 is 25: together
        // 128.
        EXPECT_EQ((sum + checksum) % 128, 0u);
    }
}

TEST(DrumSysEx, ChannelsOutsideTheMidiRangeGiveNoMessage)
{
    // 0 and 17 lie just outside the range at either end.
    for (const int channel : {0, 17, -1, 1000})
        EXPECT_EQ(BuildDrumSysEx(channel), "") << channel;
}

} // namespace
} // namespace velmora
