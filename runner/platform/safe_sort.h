// A stable merge sort of positions that stays inside its arrays whatever the comparison answers:
// a script's comparison function may be inconsistent, or raise a script error halfway, and the
// sort must neither read out of bounds nor leave the sorted values half moved. The array builtins
// sort runs of 16 by insertion first; the data structures merge from runs of one (each sorts as it
// always has, which shows where a comparison is not consistent).
#pragma once

#include <cstdint>
#include <vector>

// Sorts order[0..count) by compare(a, b) (negative: a goes first; otherwise the earlier stays
// first). The comparison is called with elements of `order`; runs of kRun are sorted by insertion
// before the merges.
template <int64_t kRun = 16, typename T, typename Compare>
void SafeStableSort(T* order, int64_t count, Compare compare) {
    static_assert(kRun >= 1);
    // Insertion sort of short runs.
    for (int64_t start = 0; start < count; start += kRun) {
        int64_t end = start + kRun < count ? start + kRun : count;
        for (int64_t i = start + 1; i < end; ++i) {
            T key = order[i];
            int64_t j = i;
            while (j > start && compare(key, order[j - 1]) < 0) {
                order[j] = order[j - 1];
                --j;
            }
            order[j] = key;
        }
    }
    if (count <= kRun) return;
    // Merge runs of doubling width between the array and a buffer.
    std::vector<T> buffer(static_cast<size_t>(count));
    T* from = order;
    T* to = buffer.data();
    for (int64_t width = kRun; width < count; width *= 2) {
        for (int64_t left = 0; left < count; left += 2 * width) {
            int64_t middle = left + width < count ? left + width : count;
            int64_t right = middle + width < count ? middle + width : count;
            int64_t a = left, b = middle, out = left;
            while (a < middle && b < right) to[out++] = compare(from[b], from[a]) < 0 ? from[b++] : from[a++];
            while (a < middle) to[out++] = from[a++];
            while (b < right) to[out++] = from[b++];
        }
        T* swap = from;
        from = to;
        to = swap;
    }
    if (from != order) {
        for (int64_t i = 0; i < count; ++i) order[i] = from[i];
    }
}
