#include "runner/core/timing_source.h"

#include <cstdint>

#include "runner/core/conversions.h"
#include "runner/platform/timing.h"

namespace {
// What GetFPS answers before any measured step.
constexpr double kDefaultFPS = 30.0;
constexpr double kMicrosecondsPerSecond = 1000000.0;
}  // namespace

void CTimingSource::Reset() {
    m_total = 0;
    m_delta = 0;
    m_paused = false;
    m_last = m_frameRate > 0 ? Timing_Time() : 0;
}

void CTimingSource::SetFrameRate(double rate) {
    m_frameRate = rate;
    Reset();
}

void CTimingSource::Update() {
    int64_t now;
    if (m_frameRate > 0) {
        // The step truncated to whole microseconds (a rate too small for any step gives none).
        int64_t step = ZVTruncToInt64(kMicrosecondsPerSecond / m_frameRate);
        if (step < 0) step = 0;
        if (__builtin_add_overflow(m_last, step, &now)) now = INT64_MAX;  // no wrap past the end of time
    } else {
        now = Timing_Time();
    }
    m_delta = now - m_last;
    if (!m_paused) m_total += m_delta;
    m_last = now;
}

double CTimingSource::GetFPS() const {
    if (m_frameRate > 0) return m_frameRate;
    if (m_delta >= 1) return kMicrosecondsPerSecond / static_cast<double>(m_delta);
    return kDefaultFPS;
}
CTimingSource g_GameTimer;
