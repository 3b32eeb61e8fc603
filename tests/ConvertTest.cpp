// Parsing the typed number and the readout texts it turns into.
#include "Convert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;

// The ends of the int32 range sit one step from refusal in decimal: 2147483647 parses, 2147483648
// gives 0. In hex the same step wraps instead, $7FFFFFFF being the largest value and $80000000 the
// smallest.
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

TEST(ParseBankNumber, AcceptedAndRefusedForms)
{
    struct Case {
        // A std::string, since one entry has a NUL in its middle: a plain C string would end there
        // and read as 12. That literal is split in two so that the 3 does not join the octal
        // escape before it.
        std::string text;
        std::int32_t expected;
    };
    // A refused text and a typed zero both give 0, so the result alone cannot tell them apart.
    // Leading zeros do not count towards the eight hex digits: $00000000FFFFFFFF passes, while
    // $100000000 has nine that count and gives 0.
    const Case Cases[] = {
        {"1", 1},
        {"117", 117},
        {"007", 7},
        {"08", 8},
        {"+5", 5},
        {"-5", -5},
        {"-0", 0},
        {"  7", 7},
        {"2147483647", Max32},
        {"-2147483648", Min32},
        {"0002147483647", Max32},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"$10", 16},
        {"0x10", 16},
        {"0X10", 16},
        {"x80", 128},
        {"X75", 117},
        {"$ff", 255},
        {"$aBc", 0xABC},
        {"  $7", 7},
        {"$FFFFFFFF", -1},
        {"$80000000", Min32},
        {"$7FFFFFFF", Max32},
        {"$00000000FFFFFFFF", -1},
        {"$100000000", 0},
        {"0x0", 0},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"12a", 0},
        {"12 ", 0},
        {"\t7", 0},
        {"7\t", 0},
        {"+", 0},
        {"-", 0},
        {"$", 0},
        {"0x", 0},
        {"- 5", 0},
        {"-$10", 0},
        {"+0x10", 0},
        {"$-1", 0},
        {"0x0x1", 0},
        {"$$1", 0},
        {"1e3", 0},
        {"1.0", 0},
        {"12\0"s
         "3",
            0},
        {"\xEF\xBC\x91", 0}, // a full-width digit one in UTF-8
        {"0b1", 0},
    };
    for (const auto& [text, expected] : Cases) {
        SCOPED_TRACE("text: \"" + text + "\"");
        EXPECT_EQ(ParseBankNumber(text), expected);
    }
}

// Whatever the path through the parser, the decimal and hex texts of any int32 read back as it.
TEST(ParseBankNumber, DecimalAndHexTextsOfAnyValueReadBack)
{
    // The seed is constant, so a value that fails comes up again on the next run with the same
    // library.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::int32_t> any(Min32, Max32);
    // Ends and sign changes are listed by hand, as 10000 draws from 2^32 values would hardly hit
    // them.
    std::vector<std::int32_t> values{0, 1, -1, 127, 128, Min32, Max32, Min32 + 1, Max32 - 1};
    for (int i = 0; i < 10000; ++i)
        values.push_back(any(random));
    for (const std::int32_t value : values) {
        SCOPED_TRACE(value);
        char text[32];
        std::snprintf(text, sizeof text, "%d", value);
        EXPECT_EQ(ParseBankNumber(text), value);
        // The cast keeps the bit pattern: -1 is written as $FFFFFFFF, and the parser turns that
        // pattern back into -1.
        std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(value));
        EXPECT_EQ(ParseBankNumber(text), value);
        std::snprintf(text, sizeof text, "  0x%08x", static_cast<unsigned>(value));
        EXPECT_EQ(ParseBankNumber(text), value);
    }
}

TEST(ParseBankNumber, MillionCharacterTexts)
{
    // The magnitude stops at 7777777777, the first value past 2^31; the remaining digits are still
    // checked but no longer added, so the 64-bit sum cannot overflow before the range check gives
    // 0.
    EXPECT_EQ(ParseBankNumber(std::string(1'000'000, '7')), 0);
    EXPECT_EQ(ParseBankNumber(std::string(999'999, '0') + "9"), 9);
    EXPECT_EQ(ParseBankNumber("$" + std::string(999'999, '0') + "F"), 15);
    EXPECT_EQ(ParseBankNumber(std::string(999'999, ' ') + "5"), 5);
    EXPECT_EQ(ParseBankNumber(std::string(1'000'000, ' ')), 0);
}

TEST(FormatPadded, WidthsSignsAndWideValues)
{
    struct Case {
        std::int32_t value;
        int width;
        const char* expected;
    };
    // The width is a minimum, so 1000 in three places keeps its four characters. Min32 has no
    // positive int32 counterpart; its length is counted on the unsigned magnitude 2147483648, ten
    // digits and the minus sign.
    constexpr Case Cases[] = {
        {0, 3, "  0"},
        {5, 2, " 5"},
        {10, 2, "10"},
        {-5, 3, " -5"},
        {-10, 3, "-10"},
        {-100, 3, "-100"},
        {1000, 3, "1000"},
        {32641, 5, "32641"},
        {0, 5, "    0"},
        {Max32, 3, "2147483647"},
        {Min32, 3, "-2147483648"},
        {Min32, 5, "-2147483648"},
    };
    for (const auto& [value, width, expected] : Cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FormatPadded(value, width), expected);
    }
}

TEST(ConvertEntry, BankProgramView)
{
    // B1 is the row {8, 0, 0}: 8 * 128 + 0 = 1024, and program 0 is shown as 1.
    const TReadoutSet readouts = ConvertEntry("1", 10);
    EXPECT_EQ(readouts.View, rvBankProgram);
    EXPECT_EQ(readouts.MsbText, "  8");
    EXPECT_EQ(readouts.LsbText, "  0");
    EXPECT_EQ(readouts.Bank14Text, " 1024");
    EXPECT_EQ(readouts.ProgramText, "  1");
    EXPECT_EQ(readouts.BankNumberText, "  1");
    EXPECT_EQ(readouts.ChannelText, "10");
    EXPECT_EQ(readouts.SysExText, "");

    // The last row before the drum sets, {99, 0, 13}: 99 * 128 = 12672.
    const TReadoutSet last = ConvertEntry("116", 3);
    EXPECT_EQ(last.View, rvBankProgram);
    EXPECT_EQ(last.MsbText, " 99");
    EXPECT_EQ(last.Bank14Text, "12672");
    EXPECT_EQ(last.ProgramText, " 14");
    EXPECT_EQ(last.ChannelText, " 3");
}

TEST(ConvertEntry, DrumSetView)
{
    // B117 is {255, 1, 95}. The marker 255 goes through the same sum as a real bank, 255 * 128 + 1
    // = 32641.
    const TReadoutSet readouts = ConvertEntry("117", 10);
    EXPECT_EQ(readouts.View, rvDrumSet);
    EXPECT_EQ(readouts.MsbText, "255");
    EXPECT_EQ(readouts.LsbText, "  1");
    EXPECT_EQ(readouts.Bank14Text, "32641");
    EXPECT_EQ(readouts.ProgramText, " 96");
    EXPECT_EQ(readouts.BankNumberText, "117");
    EXPECT_EQ(readouts.ChannelText, "10");
    // Channel 10 takes part 0x10, so the checksum is 42 - 16 = 26, or 1A.
    EXPECT_EQ(readouts.SysExText, "F0 41 10 42 12 40 10 15 01 1A F7");

    const TReadoutSet last = ConvertEntry("x80", 16);
    EXPECT_EQ(last.View, rvDrumSet);
    EXPECT_EQ(last.Bank14Text, "32652");
    EXPECT_EQ(last.ProgramText, " 41");
    EXPECT_EQ(last.BankNumberText, "128");
    EXPECT_EQ(last.ChannelText, "16");
    // Channel 16 takes part 0x1F: 42 - 31 = 11, or 0B.
    EXPECT_EQ(last.SysExText, "F0 41 10 42 12 40 1F 15 01 0B F7");
}

TEST(ConvertEntry, TextsThatNameNoProgramGiveTheZeroEntry)
{
    struct Case {
        std::string text;
        // This text comes from the parsed number and not from the table row, so 129 still shows as
        // 129 beside the zero entry's readouts.
        const char* bankNumber;
    };
    const Case Cases[] = {
        {"0", "  0"},
        {"", "  0"},
        {"abc", "  0"},
        {"12a", "  0"},
        {"12 ", "  0"},
        {"129", "129"},
        {"200", "200"},
        {"-5", " -5"},
        {"$FFFFFFFF", " -1"},
        {"-2147483648", "-2147483648"},
        {"2147483647", "2147483647"},
        {"2147483648", "  0"},
    };
    for (const auto& [text, bankNumber] : Cases) {
        SCOPED_TRACE("text: \"" + text + "\"");
        const TReadoutSet readouts = ConvertEntry(text, 10);
        EXPECT_EQ(readouts.View, rvBankProgram);
        EXPECT_EQ(readouts.MsbText, "  0");
        EXPECT_EQ(readouts.LsbText, "  0");
        EXPECT_EQ(readouts.Bank14Text, "    0");
        // The zero entry's program 0 is shown plus 1, like that of a real row.
        EXPECT_EQ(readouts.ProgramText, "  1");
        EXPECT_EQ(readouts.BankNumberText, bankNumber);
        EXPECT_EQ(readouts.SysExText, "");
    }
}

TEST(ConvertEntry, ChannelChangesOnlyItsTextAndTheMessage)
{
    // One text for each path: a bank program, a drum set and a refused entry.
    for (const char* text : {"42", "117", "abc"}) {
        SCOPED_TRACE(text);
        const TReadoutSet on10 = ConvertEntry(text, 10);
        const TReadoutSet on11 = ConvertEntry(text, 11);
        EXPECT_EQ(on11.ChannelText, "11");
        // Starting from the channel 10 result and replacing just the fields that may differ lets
        // the final comparison cover all the others, the view included.
        TReadoutSet expected = on10;
        expected.ChannelText = on11.ChannelText;
        if (on10.View == rvDrumSet) {
            EXPECT_EQ(on11.SysExText, "F0 41 10 42 12 40 1A 15 01 10 F7");
            expected.SysExText = on11.SysExText;
        }
        EXPECT_EQ(on11, expected);
    }
}

} // namespace
} // namespace velmora
