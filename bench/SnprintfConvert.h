// The conversion written the plain way, one snprintf per readout and per message byte: the baseline
// that the benchmarks set ConvertEntry beside.
#pragma once

#include "Convert.h"

namespace velmora::bench {

TReadoutSet SnprintfConvertEntry(std::string_view text, int channel);

} // namespace velmora::bench
