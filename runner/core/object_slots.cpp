/*
 * Keeps an array of object pointers beside a tag byte per entry and two levels of bitmaps that
 * mark the empty entries. allocSlot lets FindEmpty search upward from m_lowestEmpty, grows the
 * blocks when nothing is empty, and clears the entry's bit; freeSlot sets the bit again and lowers
 * the bound. A summary bit must be 1 exactly when its bitmap word is nonzero, because FindEmpty
 * counts trailing zeros in that word without testing it.
 */
#include "runner/core/object_slots.h"

#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "runner/core/gc_object_container.h"
#include "runner/core/object_base.h"
#include "runner/platform/memory_manager.h"

constinit ZVSlot<ZVObjectBase> g_slotObjects;

namespace {

constexpr int32_t kBitsPerWord = 64;

// Rounds up, so a partly used word counts: 128 bits need 2 words, 160 need 3, and 0 need none.
int32_t WordsFor(int32_t bits) {
    return (bits + kBitsPerWord - 1) / kBitsPerWord;
}

// Resizes a block to `count` items; the items past the old count are zero.
template <typename Item>
Item* Resize(Item* block, int32_t oldCount, int32_t count) {
    void* grown =
        MemoryManager::ReAlloc(block, sizeof(Item) * static_cast<size_t>(count), __FILE__, __LINE__, false);
    if (grown == nullptr) std::abort();  // the failure hook has reported it
    Item* items = static_cast<Item*>(grown);
    // Grow sets its bits with |=, so it relies on the new words starting at zero.
    if (count > oldCount) memset(items + oldCount, 0, sizeof(Item) * static_cast<size_t>(count - oldCount));
    return items;
}

}  // namespace

template <typename T>
uint64_t ZVSlot<T>::TagsAtMost(int32_t word, uint8_t most) const {
    const uint8_t* tags = m_pTags + static_cast<size_t>(word) * kBitsPerWord;
    uint64_t bits = 0;
#ifdef __SSE2__
    // Sixteen tags at a time: a tag is at most `most` when the smaller of the two is the tag.
    const __m128i limit = _mm_set1_epi8(static_cast<char>(most));
    for (int32_t i = 0; i < kBitsPerWord; i += 16) {
        __m128i some = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tags + i));
        // The minimum is unsigned, so tags above 127 compare correctly too. With `most` 1, tag 0
        // equals its minimum and gives a 1 bit, while tag 2 has minimum 1 and gives a 0 bit.
        __m128i atMost = _mm_cmpeq_epi8(_mm_min_epu8(some, limit), some);
        bits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(atMost))) << i;
    }
#else
    for (int32_t i = 0; i < kBitsPerWord; ++i) bits |= static_cast<uint64_t>(tags[i] <= most) << i;
#endif
    return bits;
}

template <typename T>
int32_t ZVSlot<T>::FindEmpty(int32_t from) const {
    if (from >= m_capacity) return m_capacity;
    int32_t word = from / kBitsPerWord;
    // Drops the entries below `from`: 70 is bit 6 of word 1, so entries 64 to 69 are masked out.
    uint64_t bits = m_pEmptyBits[word] & (~0ull << (from % kBitsPerWord));
    if (bits != 0) return word * kBitsPerWord + __builtin_ctzll(bits);
    int32_t words = WordsFor(m_capacity);
    for (int32_t next = word + 1; next < words;) {
        int32_t summary = next / kBitsPerWord;
        uint64_t any = m_pEmptyWords[summary] & (~0ull << (next % kBitsPerWord));
        if (any != 0) {
            int32_t found = summary * kBitsPerWord + __builtin_ctzll(any);
            return found * kBitsPerWord + __builtin_ctzll(m_pEmptyBits[found]);
        }
        next = (summary + 1) * kBitsPerWord;
    }
    return m_capacity;
}

template <typename T>
void ZVSlot<T>::Grow(int32_t capacity) {
    int32_t old = m_capacity;
    int32_t oldWords = WordsFor(old);
    int32_t words = WordsFor(capacity);
    m_pObjects = Resize(m_pObjects, old, capacity);
    // Tags come in whole words because TagsAtMost reads 64 at once: 160 entries take 192 tag
    // bytes.
    m_pTags = Resize(m_pTags, oldWords * kBitsPerWord, words * kBitsPerWord);
    m_pEmptyBits = Resize(m_pEmptyBits, oldWords, words);
    m_pEmptyWords = Resize(m_pEmptyWords, WordsFor(oldWords), WordsFor(words));
    m_capacity = capacity;
    for (int32_t i = old; i < capacity; ++i) {
        int32_t word = i / kBitsPerWord;
        m_pEmptyBits[word] |= 1ull << (i % kBitsPerWord);
        m_pEmptyWords[word / kBitsPerWord] |= 1ull << (word % kBitsPerWord);
    }
}

template <typename T>
int32_t ZVSlot<T>::allocSlot(T* object) {
    if (m_capacity == 0) Grow(SLOT_TABLE_INITIAL_CAPACITY);
    int32_t index = m_lowestEmpty = FindEmpty(m_lowestEmpty);
    // In a full table the index equals the old capacity, which is the first entry Grow adds: 128
    // entries become 160 and index 128 stays right.
    if (index >= m_capacity) Grow(m_capacity + m_capacity / SLOT_TABLE_GROWTH_DIVISOR);
    int32_t word = index / kBitsPerWord;
    m_pEmptyBits[word] &= ~(1ull << (index % kBitsPerWord));
    if (m_pEmptyBits[word] == 0) m_pEmptyWords[word / kBitsPerWord] &= ~(1ull << (word % kBitsPerWord));
    m_pObjects[index] = object;
    // freeSlot leaves the old tag behind, so it is reset here.
    m_pTags[index] = 0;
    ++m_used;
    ++m_allocations;
    return index;
}

template <typename T>
void ZVSlot<T>::freeSlot(int32_t index) {
    // An entry that is already empty is left alone, which keeps m_used from being lowered twice.
    if (index < 0 || index >= m_capacity || m_pObjects[index] == nullptr) return;
    m_pObjects[index] = nullptr;
    int32_t word = index / kBitsPerWord;
    m_pEmptyBits[word] |= 1ull << (index % kBitsPerWord);
    m_pEmptyWords[word / kBitsPerWord] |= 1ull << (word % kBitsPerWord);
    if (index < m_lowestEmpty) m_lowestEmpty = index;
    --m_used;
}

template <typename T>
void ZVSlot<T>::release() {
    MemoryManager::Free(m_pObjects);
    MemoryManager::Free(m_pTags);
    MemoryManager::Free(m_pEmptyBits);
    MemoryManager::Free(m_pEmptyWords);
    *this = ZVSlot<T>();
}

// The member templates are defined in this source file, so a table of another type needs its own
// line here to link.
template class ZVSlot<ZVObjectBase>;
