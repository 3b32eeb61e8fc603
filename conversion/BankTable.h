// The B bank of the K5000W/S: Bank Select and program change for each of its 128 programs.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

struct TBankEntry {
    std::int32_t MSB;
    std::int32_t LSB;
    std::int32_t Program; // 0-based program change; shown plus 1
};

// Stands in MSB for a drum set; controller values end at 127, so it never names a bank.
inline constexpr std::int32_t DrumSetMarker = 255;

inline constexpr TBankEntry ZeroEntry{0, 0, 0};

// Row i holds program B(i + 1); there is no B0.
// clang-format off
inline constexpr std::array<TBankEntry, 128> BBankTable{{
    /* B1   */ {8, 0, 0}, {96, 0, 2}, {96, 0, 3}, {16, 0, 4}, {24, 0, 4}, {96, 0, 5}, {96, 0, 7}, {8, 0, 14},
    /* B9   */ {8, 0, 16}, {16, 0, 16}, {24, 0, 16}, {32, 0, 16}, {32, 0, 17}, {96, 0, 18}, {8, 0, 19}, {8, 0, 21},
    /* B17  */ {8, 0, 24}, {32, 0, 24}, {8, 0, 25}, {9, 0, 25}, {16, 0, 25}, {96, 0, 25}, {8, 0, 26}, {96, 0, 26},
    /* B25  */ {8, 0, 27}, {96, 0, 27}, {8, 0, 28}, {96, 0, 29}, {8, 0, 30}, {16, 0, 30}, {96, 0, 30}, {96, 0, 32},
    /* B33  */ {96, 0, 33}, {97, 0, 33}, {8, 0, 34}, {1, 0, 38}, {8, 0, 38}, {8, 0, 39}, {16, 0, 39}, {8, 0, 40},
    /* B41  */ {8, 0, 48}, {96, 0, 48}, {32, 0, 52}, {96, 0, 53}, {96, 0, 56}, {1, 0, 57}, {8, 0, 61}, {96, 0, 62},
    /* B49  */ {8, 0, 63}, {8, 0, 65}, {8, 0, 66}, {96, 0, 73}, {97, 0, 73}, {98, 0, 73}, {8, 0, 80}, {96, 0, 80},
    /* B57  */ {97, 0, 80}, {8, 0, 81}, {96, 0, 81}, {97, 0, 81}, {96, 0, 95}, {8, 0, 107}, {8, 0, 118}, {9, 0, 118},
    /* B65  */ {1, 0, 120}, {2, 0, 120}, {3, 0, 120}, {4, 0, 124}, {5, 0, 124}, {8, 0, 31}, {2, 0, 102}, {8, 0, 115},
    /* B73  */ {8, 0, 116}, {1, 0, 121}, {1, 0, 122}, {2, 0, 122}, {3, 0, 122}, {4, 0, 122}, {5, 0, 122}, {1, 0, 123},
    /* B81  */ {2, 0, 123}, {3, 0, 123}, {1, 0, 124}, {2, 0, 124}, {3, 0, 124}, {1, 0, 125}, {2, 0, 125}, {3, 0, 125},
    /* B89  */ {4, 0, 125}, {5, 0, 125}, {6, 0, 125}, {7, 0, 125}, {8, 0, 125}, {9, 0, 125}, {1, 0, 126}, {2, 0, 126},
    /* B97  */ {3, 0, 126}, {4, 0, 126}, {5, 0, 126}, {1, 0, 127}, {2, 0, 127}, {3, 0, 127}, {99, 0, 0}, {99, 0, 1},
    /* B105 */ {99, 0, 2}, {99, 0, 3}, {99, 0, 4}, {99, 0, 5}, {99, 0, 6}, {99, 0, 7}, {99, 0, 8}, {99, 0, 9},
    /* B113 */ {99, 0, 10}, {99, 0, 11}, {99, 0, 12}, {99, 0, 13}, {255, 1, 95}, {255, 2, 48}, {255, 3, 56}, {255, 4, 0},
    /* B121 */ {255, 5, 1}, {255, 6, 8}, {255, 7, 16}, {255, 8, 24}, {255, 9, 25}, {255, 10, 26}, {255, 11, 32}, {255, 12, 40},
}};
// clang-format on

// Whether `number` names a program of the B bank: 1 to 128.
constexpr bool IsBankProgram(std::int32_t number)
{
    return number >= 1 && number <= static_cast<std::int32_t>(BBankTable.size());
}

// Row `number` for 1 to 128, the zero entry for every other value.
constexpr TBankEntry BankEntryFor(std::int32_t number)
{
    if (!IsBankProgram(number))
        return ZeroEntry;
    return BBankTable[static_cast<std::size_t>(number - 1)];
}

constexpr bool IsDrumSet(const TBankEntry& entry)
{
    return entry.MSB == DrumSetMarker;
}

} // namespace velmora
