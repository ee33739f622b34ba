// Feeds arbitrary bytes to the vector sprite reader as one block (the payload of a sprite record or
// a ".zvs" file). The block must build or be refused; nothing may read outside the buffer, which is
// sized exactly, and what a block builds is bounded by its size. A block that builds is then
// queried: frame boxes, masks, and point tests against every shape.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/sprite/sprite_table.h"
#include "runner/sprite/vector_sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    // Small decode bounds for the embedded images keep the fuzzer's memory low.
    g_ImageDecodeLimits.maxSide = 2048;
    g_ImageDecodeLimits.maxPixels = int64_t{4} * 1024 * 1024;
    auto* block = static_cast<uint8_t*>(malloc(size == 0 ? 1 : size));
    if (size != 0) memcpy(block, data, size);
    {
        CSprite sprite;
        const char* failure = nullptr;
        bool built = sprite.BuildSWFData(block, static_cast<uint32_t>(size), 1, 2, &failure);
        if (built == (failure != nullptr)) abort();
        if (built) {
            if (sprite.m_vectorTimeline == nullptr || sprite.m_numFrames < 0) abort();
            for (int32_t frame = 0; frame < sprite.m_numFrames && frame < 64; ++frame)
                MemoryManager::Free(sprite.GetBoundingBoxImg(frame));
            for (int32_t i = 0; i < sprite.m_numMasks; ++i) {
                const uint8_t* mask = sprite.m_masks[i].m_pMask;
                if (mask == nullptr) abort();
                sprite.ColMaskSet(sprite.m_width - 1, sprite.m_height - 1, mask);
            }
            for (int32_t i = 0; i < sprite.m_numVectorItems && i < 64; ++i) {
                if (sprite.m_vectorItems[i] == nullptr) abort();
                sprite.Collision(sprite.m_vectorItems[i]->id, 3, 4, 30, 1.5f, -2, 5, 5);
            }
        }
    }
    free(block);
    return 0;
}
