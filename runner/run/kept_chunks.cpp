/*
 * Records chunks in a fixed table searched from the front by tag, so a tag holds at most one slot
 * and a lookup finds its latest chunk.
 */
#include "runner/run/kept_chunks.h"

namespace {
// Room for every tag the load pass keeps this way.
constexpr int kMaxKeptChunks = 16;
GameDataChunk g_kept[kMaxKeptChunks];
int g_keptCount = 0;
}  // namespace

bool Chunk_Keep(const GameDataChunk& chunk) {
    for (int i = 0; i < g_keptCount; ++i) {
        if (g_kept[i].tag == chunk.tag) {
            g_kept[i] = chunk;
            return true;
        }
    }
    if (g_keptCount == kMaxKeptChunks) {
        GameData_Fail("too many kept chunks");
        return false;
    }
    g_kept[g_keptCount++] = chunk;
    return true;
}

// The result points into the table itself, so keeping the same tag again changes what it shows.
const GameDataChunk* Chunk_Kept(uint32_t tag) {
    for (int i = 0; i < g_keptCount; ++i) {
        if (g_kept[i].tag == tag) return &g_kept[i];
    }
    return nullptr;
}

void Chunk_ForgetAll() {
    g_keptCount = 0;
}
