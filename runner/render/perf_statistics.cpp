#include "runner/render/perf_statistics.h"

namespace GraphicsPerf {

FrameStatistics g_Statistics;

}  // namespace GraphicsPerf
