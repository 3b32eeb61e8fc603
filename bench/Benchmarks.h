// The benchmark groups of velmora_bench, registered by its main once the application object exists.
#pragma once

#include <benchmark/benchmark.h>

namespace velmora::bench {

void RegisterConversionBenchmarks();
void RegisterWindowBenchmarks();

} // namespace velmora::bench
