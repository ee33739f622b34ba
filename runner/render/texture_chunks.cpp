#include "runner/render/texture_chunks.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/render/texture_table.h"

int32_t* g_ZVTextures = nullptr;
int32_t g_NumZVTextures = 0;
GameDataChunk g_TexturePageChunk;

namespace {
// Rewrites every page item's texture field from record index to engine id.
bool RemapTexturePages() {
    if (g_TexturePageChunk.length == 0) return true;
    GameDataReader pages(g_GameData, g_TexturePageChunk);
    uint32_t count = pages.Count(4);
    for (uint32_t i = 0; i < count && pages.ok(); ++i) {
        uint32_t offset = pages.U32();
        if (!pages.ok()) break;
        if (offset == 0) {
            GameData_Fail("TPAG: item %u has no offset", i);
            return false;
        }
        uint8_t* item = g_GameData.Resolve(offset, kTexturePageItemSize, "TPAG item");
        if (item == nullptr) return false;
        // Rewritten in place, so once: an item named again (or a second texture chunk) would
        // take an engine id for a record index.
        if (!g_GameData.ClaimRewrite(offset + kTexturePageItemTexture, sizeof(int16_t))) {
            GameData_Fail("TPAG: the item at offset %u was rewritten before: an item named twice is refused",
                          offset);
            return false;
        }
        int16_t texture;
        memcpy(&texture, item + kTexturePageItemTexture, sizeof(texture));
        if (texture >= 0 && texture < g_NumZVTextures) {
            auto id = static_cast<int16_t>(static_cast<uint16_t>(g_ZVTextures[texture] & 0xFFFF));
            memcpy(item + kTexturePageItemTexture, &id, sizeof(id));
        } else {
            dbg_csol->Output("what!!!!\n");
        }
    }
    return pages.ok();
}
}  // namespace

bool TexturePages_Keep(const GameDataChunk& chunk) {
    g_TexturePageChunk = chunk;
    return true;
}

bool Texture_Load(const GameDataChunk& chunk) {
    ZVFree(g_ZVTextures);
    g_ZVTextures = nullptr;
    g_NumZVTextures = 0;

    GameDataReader list(g_GameData, chunk);
    uint32_t count = list.Count(4);
    if (!list.ok()) return false;
    if (count != 0) g_ZVTextures = static_cast<int32_t*>(ZVAlloc(count * sizeof(int32_t)));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = list.U32();
        if (!list.ok()) return false;
        if (offset == 0) {
            GameData_Fail("TXTR: record %u has no offset", i);
            return false;
        }
        GameDataReader record(g_GameData, offset, kTextureRecordSize, "TXTR record");
        uint32_t flags = record.U32();
        int32_t mipLevels = record.S32();
        uint32_t dataLength = record.U32();
        auto width = static_cast<int16_t>(record.U32() & 0xFFFF);
        auto height = static_cast<int16_t>(record.U32() & 0xFFFF);
        int32_t groupValue = record.S32();
        const uint8_t* data = record.Block(dataLength);
        if (!record.ok()) return false;

        int32_t id = GR_Texture_Create(data, dataLength, false, (flags & 1) != 0);
        g_ZVTextures[i] = id;
        g_NumZVTextures = static_cast<int32_t>(i + 1);
        TextureEntry* entry = GR_Texture_Get(id);
        if (entry == nullptr) continue;
        entry->dataPage = static_cast<int32_t>(i);
        entry->groupValue = groupValue;
        entry->mipLevels = mipLevels;
        // An entry that already has its texture object is marked mipmapped (flag 16) by the
        // renderer when it uploads; the others take their size from the record.
        if (entry->texture == nullptr) {
            entry->width = width;
            entry->height = height;
            // A page of no size has no texels to address.
            entry->texelWidth = width != 0 ? 1.0f / width : 0.0f;
            entry->texelHeight = height != 0 ? 1.0f / height : 0.0f;
        }
    }
    // The texture groups remap their page lists here once they are read.
    return RemapTexturePages();
}

void Textures_Clear() {
    ZVFree(g_ZVTextures);
    g_ZVTextures = nullptr;
    g_NumZVTextures = 0;
    g_TexturePageChunk = GameDataChunk();
}
