// The B-bank table's invariants over every row, a few known rows, and the zero entry.
#include "BankTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

namespace velmora {
namespace {

// What holds for any row, whatever its values: a mistyped row breaks one of these.
TEST(BankTable, EveryRowIsAProgramOfItsOwnOrADrumSet)
{
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> seen;
    for (std::int32_t number = 1; number <= 128; ++number) {
        SCOPED_TRACE(number);
        const TBankEntry entry = BankEntryFor(number);
        EXPECT_GE(entry.Program, 0);
        EXPECT_LE(entry.Program, 127);
        const bool drum = number >= 117;
        EXPECT_EQ(IsDrumSet(entry), drum);
        EXPECT_EQ(entry.LSB, drum ? number - 116 : 0);
        if (!drum) {
            // A controller value, and never the zero entry's 0, which names no program.
            EXPECT_GE(entry.MSB, 1);
            EXPECT_LE(entry.MSB, 127);
        }
        // Two rows that sent the same Bank Select and program change would be one sound twice.
        EXPECT_TRUE(seen.insert({entry.MSB, entry.LSB, entry.Program}).second)
            << "the same as an earlier row";
    }
}

TEST(BankTable, KnownRows)
{
    struct Row {
        std::int32_t number;
        TBankEntry entry;
    };
    constexpr Row Rows[] = {
        {1, {8, 0, 0}},
        {9, {8, 0, 16}},
        {10, {16, 0, 16}},
        {11, {24, 0, 16}},
        {12, {32, 0, 16}},
        {70, {8, 0, 31}},
        {116, {99, 0, 13}},
        {117, {255, 1, 95}},
        {120, {255, 4, 0}},
        {121, {255, 5, 1}},
        {128, {255, 12, 40}},
    };
    for (const auto& [number, expected] : Rows) {
        SCOPED_TRACE(number);
        const TBankEntry entry = BankEntryFor(number);
        EXPECT_EQ(entry.MSB, expected.MSB);
        EXPECT_EQ(entry.LSB, expected.LSB);
        EXPECT_EQ(entry.Program, expected.Program);
    }
}

TEST(BankTable, NumbersOutsideTheBankGiveTheZeroEntry)
{
    constexpr std::int32_t Outside[] = {
        0, 129, -1, 1000, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t number : Outside) {
        SCOPED_TRACE(number);
        const TBankEntry entry = BankEntryFor(number);
        EXPECT_EQ(entry.MSB, 0);
        EXPECT_EQ(entry.LSB, 0);
        EXPECT_EQ(entry.Program, 0);
        EXPECT_FALSE(IsDrumSet(entry));
    }
}

} // namespace
} // namespace velmora
