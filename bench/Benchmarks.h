// The benchmark groups of velmora_bench, registered by its main once the application object exists.
#pragma once

#include <benchmark/benchmark.h>

namespace velmora::bench {

void RegisterConversionBenchmarks();
void RegisterWindowBenchmarks();

// Adds the first and third quartiles of the repetitions: the spread reported beside the median.
benchmark::internal::Benchmark* WithQuartiles(benchmark::internal::Benchmark* benchmark);

} // namespace velmora::bench
