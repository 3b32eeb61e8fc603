// libFuzzer target: whatever text is typed or pasted, ParseBankNumber and ConvertEntry keep the promises
// the window relies on, and every int32 written out in decimal or hex reads back as itself.
#include "Convert.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace velmora;

constexpr int ChannelCount = 16;
constexpr std::int32_t FirstDrumSet = 117;
constexpr std::int32_t LastDrumSet = 128;
constexpr std::size_t SysExLength = 32; // eleven bytes as two hex digits each, blanks between

// Any broken promise ends the run; libFuzzer keeps the input that broke it.
void Require(bool holds, const char* promise, std::int32_t number)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken: %s (number %d)\n", promise, static_cast<int>(number));
    std::abort();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimLeft(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// printf's "%<width>d": blanks on the left up to the width, then an optional minus and digits with
// no leading zero, nothing cut when the number is wider.
bool IsPaddedDecimal(std::string_view text, std::size_t width)
{
    const std::string_view number = TrimLeft(text);
    std::string_view digits = number;
    if (digits.starts_with('-'))
        digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return false;
    if (digits.size() > 1 && digits.front() == '0')
        return false;
    return text.size() == std::max(width, number.size());
}

void CheckReadouts(std::string_view text, int channel)
{
    const std::int32_t number = ParseBankNumber(text);
    const TReadoutSet readouts = ConvertEntry(text, channel);

    const bool drumSet = number >= FirstDrumSet && number <= LastDrumSet;
    Require((readouts.View == rvDrumSet) == drumSet, "the drum-set view exactly for 117 to 128", number);

    Require(IsPaddedDecimal(readouts.MsbText, 3), "MsbText is %3d", number);
    Require(IsPaddedDecimal(readouts.LsbText, 3), "LsbText is %3d", number);
    Require(IsPaddedDecimal(readouts.Bank14Text, 5), "Bank14Text is %5d", number);
    Require(IsPaddedDecimal(readouts.ProgramText, 3), "ProgramText is %3d", number);
    Require(IsPaddedDecimal(readouts.BankNumberText, 3), "BankNumberText is %3d", number);
    Require(IsPaddedDecimal(readouts.ChannelText, 2), "ChannelText is %2d", number);

    Require(drumSet ? readouts.SysExText.size() == SysExLength : readouts.SysExText.empty(),
        "SysExText is 32 characters in the drum-set view and empty otherwise", number);

    Require(TrimLeft(readouts.BankNumberText) == std::to_string(number),
        "BankNumberText shows the parsed number", number);
    Require(
        TrimLeft(readouts.ChannelText) == std::to_string(channel), "ChannelText shows the channel", number);
}

// The input's next byte, or 0 once it is used up.
class TByteReader {
public:
    TByteReader(const std::uint8_t* data, std::size_t size)
        : FData(data)
        , FSize(size)
    { }

    std::uint8_t Next() { return FUsed < FSize ? FData[FUsed++] : 0; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FUsed = 0;
};

// Decimal with an optional plus, or hex after any of the prefixes in either case, each with a few
// leading blanks and zeros: all must read back as the value.
void CheckReadBack(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(std::int32_t))
        return;
    std::int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    TByteReader shape(data + sizeof value, size - sizeof value);

    const std::uint8_t layout = shape.Next();
    const std::string blanks(layout % 4, ' ');
    const std::string zeros((layout / 4) % 4, '0');

    std::string decimal = std::to_string(value);
    if (value < 0)
        decimal.insert(1, zeros);
    else
        decimal.insert(0, (layout & 0x10) != 0 ? "+" + zeros : zeros);
    Require(ParseBankNumber(blanks + decimal) == value, "a decimal int32 reads back", value);

    std::array<char, 8> digits{};
    const auto pattern = static_cast<std::uint32_t>(value);
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), pattern, 16).ptr;
    std::string hex(digits.data(), end);
    if ((layout & 0x20) != 0)
        std::transform(hex.begin(), hex.end(), hex.begin(),
            [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    constexpr std::array<std::string_view, 5> Prefixes{"$", "x", "X", "0x", "0X"};
    const std::string_view prefix = Prefixes.at(shape.Next() % Prefixes.size());
    Require(ParseBankNumber(blanks + std::string(prefix) + zeros + hex) == value, "a hex int32 reads back",
        value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The channel is always 1 to 16 in the window; the input's length picks one.
    CheckReadouts(text, 1 + static_cast<int>(size % ChannelCount));
    CheckReadBack(data, size);
    return 0;
}
