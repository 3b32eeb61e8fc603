// The first and third quartiles of a benchmark's repetitions.
#include "Quartiles.h"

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
