// Parsing the typed number and formatting the readout texts, without printf: every keystroke runs it.
#include "Convert.h"

#include "BankTable.h"
#include "DrumSysEx.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace velmora {

namespace {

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

// The length of the prefix that marks a hexadecimal number, "$", "x", "X", "0x" or "0X"; 0 for none.
constexpr std::size_t HexPrefixLength(std::string_view text)
{
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return 2;
    return 0;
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

// The characters that value takes in decimal, its minus sign included.
constexpr int DecimalLength(std::int32_t value)
{
    std::uint32_t magnitude
        = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    int length = value < 0 ? 2 : 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++length;
    return length;
}

} // namespace

std::int32_t ParseBankNumber(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);

    if (const std::size_t prefix = HexPrefixLength(text))
        return ParseHexDigits(text.substr(prefix));
    return ParseDecimal(text);
}

std::string FormatPadded(std::int32_t value, int width)
{
    // The digits go straight into the blanks, and readout fields are short enough to need no heap.
    const int length = DecimalLength(value);
    std::string text(static_cast<std::size_t>(std::max(width, length)), ' ');
    std::to_chars(text.data() + text.size() - length, text.data() + text.size(), value);
    return text;
}

TReadoutSet ConvertEntry(std::string_view text, int channel)
{
    return ConvertNumber(ParseBankNumber(text), channel);
}

TReadoutSet ConvertNumber(std::int32_t number, int channel)
{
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
