// The spread that every benchmark reports beside its median.
#pragma once

#include <benchmark/benchmark.h>

namespace velmora::bench {

// Adds the first and third quartiles of the repetitions: the spread reported beside the median.
benchmark::internal::Benchmark* WithQuartiles(benchmark::internal::Benchmark* benchmark);

} // namespace velmora::bench
