#include "Convert.h"

#include "BankTable.h"
#include "DrumSysEx.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace velmora {

namespace {

// What marks a number as hexadecimal.
constexpr std::array<std::string_view, 5> HexPrefixes{"0x", "0X", "$", "x", "X"};

constexpr std::optional<std::uint32_t> HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

constexpr bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One to eight significant hex digits read as a 32-bit pattern, so $FFFFFFFF is -1.
std::int32_t ParseHexDigits(std::string_view digits)
{
    constexpr int MaxSignificantDigits = 8;
    if (digits.empty())
        return 0;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit)
            return 0;
        if (significant > 0 || *digit != 0)
            ++significant;
        if (significant > MaxSignificantDigits)
            return 0;
        pattern = (pattern << 4) | *digit;
    }
    return static_cast<std::int32_t>(pattern);
}

// An optional sign and one or more digits; leading zeros are no octal.
std::int32_t ParseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return 0;
    // The magnitude stops growing past 2^31, so it never overflows however long the text.
    constexpr std::int64_t Limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (!IsDecimalDigit(c))
            return 0;
        if (magnitude <= Limit)
            magnitude = magnitude * 10 + (c - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t ParseBankNumber(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);

    for (const std::string_view prefix : HexPrefixes) {
        if (text.starts_with(prefix))
            return ParseHexDigits(text.substr(prefix.size()));
    }
    return ParseDecimal(text);
}

std::string FormatPadded(std::int32_t value, int width)
{
    std::array<char, 11> digits{}; // "-2147483648" is the widest
    const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto length = static_cast<std::size_t>(end - digits.data());
    const std::size_t padding
        = width > static_cast<int>(length) ? static_cast<std::size_t>(width) - length : 0;
    // Made in one piece: the readouts' fields are short enough to live inside the string itself.
    std::string text(padding + length, ' ');
    std::copy(digits.cbegin(), end, text.begin() + static_cast<std::ptrdiff_t>(padding));
    return text;
}

TReadoutSet ConvertEntry(std::string_view text, int channel)
{
    const std::int32_t number = ParseBankNumber(text);
    const TBankEntry entry = BankEntryFor(number);
    const bool drumSet = IsDrumSet(entry);

    // Every field is made in its place, with no string moved or assigned afterwards.
    return TReadoutSet{
        .View = drumSet ? rvDrumSet : rvBankProgram,
        .MsbText = FormatPadded(entry.MSB, 3),
        .LsbText = FormatPadded(entry.LSB, 3),
        .Bank14Text = FormatPadded(entry.MSB * 128 + entry.LSB, 5),
        .ProgramText = FormatPadded(entry.Program + 1, 3),
        .BankNumberText = FormatPadded(number, 3),
        .ChannelText = FormatPadded(channel, 2),
        .SysExText = drumSet ? BuildDrumSysEx(channel) : std::string(),
    };
}

} // namespace velmora
