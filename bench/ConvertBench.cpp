// ConvertEntry beside its snprintf baseline, for the inputs a user gives it, with the heap
// allocations of one call.
#include "AllocationCounter.h"
#include "Benchmarks.h"
#include "Convert.h"
#include "SnprintfConvert.h"

#include <string>

namespace velmora::bench {

namespace {

constexpr int Channel = 10;

struct TInput {
    const char* Name;
    std::string Text;
};

using TConversion = TReadoutSet (*)(std::string_view, int);

// The allocations of one call; the same for every call once the first has bound the library.
std::size_t AllocationsPerCall(TConversion convert, std::string_view text)
{
    benchmark::DoNotOptimize(convert(text, Channel));
    const std::size_t before = AllocationCount();
    benchmark::DoNotOptimize(convert(text, Channel));
    return AllocationCount() - before;
}

void BM_Conversion(benchmark::State& state, TConversion convert, std::string_view text)
{
    // A baseline that gave other texts would be no baseline.
    if (convert(text, Channel) != ConvertEntry(text, Channel)) {
        state.SkipWithError("gives other readouts than ConvertEntry");
        return;
    }
    state.counters["allocs"] = static_cast<double>(AllocationsPerCall(convert, text));
    for (auto _ : state) {
        TReadoutSet readouts = convert(text, Channel);
        benchmark::DoNotOptimize(readouts);
    }
}

} // namespace

void RegisterConversionBenchmarks()
{
    // A paste of a million digits that still names a row, so that every digit must be read.
    std::string paste(999'999, '0');
    paste += '7';

    const TInput inputs[] = {
        {"42", "42"},
        {"117", "117"},
        {"abc", "abc"},
        {"paste_1M_digits", std::move(paste)},
    };
    for (const TInput& input : inputs) {
        benchmark::RegisterBenchmark(
            (std::string("ConvertEntry/") + input.Name).c_str(), BM_Conversion, &ConvertEntry, input.Text);
        benchmark::RegisterBenchmark((std::string("SnprintfBaseline/") + input.Name).c_str(), BM_Conversion,
            &SnprintfConvertEntry, input.Text);
    }
}

} // namespace velmora::bench
