/*
 * Keeps the moments of each timeline sorted by step, and a global table that addresses timelines
 * by position. The table owns what TimeLine_Add hands it until TimeLine_Free deletes the lot.
 */
#include "runner/sequence/timeline.h"

#include <algorithm>

namespace {
std::vector<CTimeLine*> g_TimeLines;
}  // namespace

void CTimeLine::AddMoment(int32_t step, Entry entry) {
    // upper_bound lands behind equal steps, so moments sharing a step keep the order they were
    // added in: 5 added to steps 3, 5, 8 goes in at index 2.
    auto at = std::upper_bound(m_moments.begin(), m_moments.end(), step,
                               [](int32_t s, const Moment& moment) { return s < moment.step; });
    m_moments.insert(at, Moment{step, entry});
}

int32_t CTimeLine::GetStep(int32_t i) const {
    return i >= 0 && i < GetCount() ? m_moments[static_cast<size_t>(i)].step : 0;
}

CTimeLine::Entry CTimeLine::GetEvent(int32_t i) const {
    return i >= 0 && i < GetCount() ? m_moments[static_cast<size_t>(i)].entry : 0;
}

int32_t CTimeLine::FindLarger(double x) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (static_cast<double>(m_moments[static_cast<size_t>(i)].step) >= x) return i;
    }
    return GetCount();
}

int32_t CTimeLine::FindSmaller(double x) const {
    // Scans from the end, so among moments of one step the last is given, where FindLarger gives
    // the first.
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        if (static_cast<double>(m_moments[static_cast<size_t>(i)].step) <= x) return i;
    }
    return -1;
}

int32_t CountTimelines() {
    return static_cast<int32_t>(g_TimeLines.size());
}

CTimeLine* TimeLine_Data(int32_t index) {
    return index >= 0 && index < CountTimelines() ? g_TimeLines[static_cast<size_t>(index)] : nullptr;
}

int32_t TimeLine_Add(CTimeLine* timeline) {
    g_TimeLines.push_back(timeline);
    return CountTimelines() - 1;
}

void TimeLine_Free() {
    for (CTimeLine* timeline : g_TimeLines) delete timeline;
    g_TimeLines.clear();
}

bool TimeLine_Prepare() {
    return true;
}

bool Sequence_Prepare() {
    return true;
}
