// The string nursery: a bump allocator over a chain of blocks. Growing adds a block, so
// memory handed out since the last reset never moves; a reset merges the chain into one
// block big enough to serve a frame like the last one alone.
#include "runner/core/string_nursery.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Every allocation starts 16-byte aligned, so value cells may live here as well as texts.
constexpr size_t kNurseryAlign = 16;
// Smallest block, so that the first few small texts do not each add a block.
constexpr size_t kNurseryMinBlock = 4096;

// Header of a block; its data follows it.
struct NurseryBlock {
    NurseryBlock* previous;  // older block, kept until the next reset
    size_t size;             // bytes of data after the header

    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
};
static_assert(sizeof(NurseryBlock) % kNurseryAlign == 0, "block data stays aligned");

void FreeChain(NurseryBlock* block) {
    while (block) {
        NurseryBlock* previous = block->previous;
        std::free(block);
        block = previous;
    }
}

// The whole state; blocks come from the C allocator and are all freed at exit.
struct Nursery {
    NurseryBlock* current = nullptr;
    size_t totalSize = 0;  // bytes of data over the whole chain
    // The current block: start of its data, next free byte, its size.
    unsigned char* g_pStringNursery = nullptr;
    unsigned char* g_pCurrStringNursery = nullptr;
    size_t g_nStringNurserySize = 0;

    ~Nursery() {
        FreeChain(current);
        // A late NurseryAlloc starts afresh instead of using freed blocks.
        current = nullptr;
        totalSize = 0;
        g_pStringNursery = g_pCurrStringNursery = nullptr;
        g_nStringNurserySize = 0;
    }

    void MakeCurrent(NurseryBlock* block) {
        current = block;
        g_pStringNursery = block->Data();
        g_pCurrStringNursery = block->Data();
        g_nStringNurserySize = block->size;
    }
};

Nursery g_nursery;

// The value cells handed out since the last reset, whose payloads the reset releases. The list's
// memory comes from the C allocator; at exit the cells still listed are released with it.
struct NurseryValues {
    RValue** cells = nullptr;
    size_t count = 0;
    size_t capacity = 0;

    void ReleaseAll() {
        // A payload's release runs no script code, so no cell is added meanwhile.
        for (size_t i = 0; i < count; ++i) FREE_RValue(cells[i]);
        count = 0;
    }
    ~NurseryValues() {
        ReleaseAll();
        std::free(cells);
        cells = nullptr;
        capacity = 0;
    }
};

// Declared after the nursery so that it is destroyed first, while the cells still exist.
NurseryValues g_nurseryValues;

size_t RoundUp(size_t n) {
    return (n + kNurseryAlign - 1) & ~(kNurseryAlign - 1);
}

// A new current block of at least `need` bytes: one and a half times the nursery so far or
// one and a half times the request, whichever is larger.
void AddBlock(size_t need) {
    size_t size = std::max({g_nursery.totalSize / 2 * 3, need / 2 * 3, need, kNurseryMinBlock});
    size = RoundUp(size);
    if (size < need || size > SIZE_MAX - sizeof(NurseryBlock)) std::abort();
    void* memory = std::malloc(sizeof(NurseryBlock) + size);
    if (memory == nullptr) std::abort();  // out of memory: nothing sensible to hand out
    NurseryBlock* block = static_cast<NurseryBlock*>(memory);
    block->previous = g_nursery.current;
    block->size = size;
    g_nursery.totalSize += size;
    g_nursery.MakeCurrent(block);
}

}  // namespace

void* NurseryAlloc(size_t n) {
    size_t need = RoundUp(n);
    if (need < n) std::abort();  // a size near SIZE_MAX
    Nursery& nursery = g_nursery;
    size_t used = static_cast<size_t>(nursery.g_pCurrStringNursery - nursery.g_pStringNursery);
    if (nursery.current == nullptr || nursery.g_nStringNurserySize - used < need) AddBlock(need);
    void* result = g_nursery.g_pCurrStringNursery;
    g_nursery.g_pCurrStringNursery += need;
    return result;
}

void NurseryReset() {
    g_nurseryValues.ReleaseAll();
    NurseryBlock* current = g_nursery.current;
    if (current == nullptr) return;
    if (current->previous != nullptr) {
        // The frame needed several blocks: replace them by one that holds them all.
        size_t total = g_nursery.totalSize;
        FreeChain(current);
        g_nursery.current = nullptr;
        g_nursery.totalSize = 0;
        AddBlock(total);
        return;
    }
    g_nursery.MakeCurrent(current);
}

RValue* NurseryAllocValue() {
    NurseryValues& values = g_nurseryValues;
    if (values.count == values.capacity) {
        size_t capacity = values.capacity == 0 ? 64 : values.capacity * 2;
        void* grown = std::realloc(values.cells, sizeof(RValue*) * capacity);
        if (grown == nullptr) std::abort();  // out of memory: nothing sensible to hand out
        values.cells = static_cast<RValue**>(grown);
        values.capacity = capacity;
    }
    RValue* cell = static_cast<RValue*>(NurseryAlloc(sizeof(RValue)));
    RValue_SetUndefined(cell);
    values.cells[values.count++] = cell;
    return cell;
}

void NurseryForEachValue(void (*visit)(RValue* cell)) {
    const NurseryValues& values = g_nurseryValues;
    for (size_t i = 0; i < values.count; ++i) visit(values.cells[i]);
}

void NurseryCheck() {}
