// velmora_bench's entry: Google Benchmark's flags, then an application on Qt's offscreen platform.
#include "Benchmarks.h"
#include "Look.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace velmora::bench {

namespace {

// The value below which the given share of the sorted values lies, interpolating between neighbours.
double Quantile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return values[below] + fraction * (values[above] - values[below]);
}

} // namespace

benchmark::internal::Benchmark* WithQuartiles(benchmark::internal::Benchmark* benchmark)
{
    return benchmark->ComputeStatistics("q1", [](const std::vector<double>& v) { return Quantile(v, 0.25); })
        ->ComputeStatistics("q3", [](const std::vector<double>& v) { return Quantile(v, 0.75); });
}

} // namespace velmora::bench

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The window benchmarks measure our painting, not a display server's, so they draw offscreen.
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* qtArguments[] = {argv[0], platformOption, platform, nullptr};
    int qtArgumentCount = 3;
    QApplication application(qtArgumentCount, qtArguments);
    velmora::ApplyDesignLook();

    velmora::bench::RegisterConversionBenchmarks();
    velmora::bench::RegisterWindowBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
