/*
 * Turns the game data's texture records into texture pages and points the page items at them.
 * TexturePages_Keep stores the item chunk and registers its entries; Texture_Load then creates a
 * page for each record and rewrites each item's record index to the page's id, inside the loaded
 * game data. TexturePages_Keep has to run first, since without a kept chunk the rewriting is
 * skipped and still counts as success. Textures_Clear drops the shared state again.
 */
#include "runner/render/texture_chunks.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"

// ZVTextures maps a record's index to its page id; numZVTextures tells how many entries are
// filled.
TextureChunksState g_TextureChunks;
GameDataChunk g_TexturePageChunk;

namespace {
// Rewrites every page item's texture field from record index to engine id.
bool RemapTexturePages() {
    if (g_TexturePageChunk.length == 0) return true;
    GameDataReader pages(g_GameData, g_TexturePageChunk);
    // Every failure in this loop makes the whole texture load fail, apart from a texture index out
    // of range, which is only logged.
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
        // Copied bytewise because the field need not be aligned in the file data.
        memcpy(&texture, item + kTexturePageItemTexture, sizeof(texture));
        if (texture >= 0 && texture < g_TextureChunks.numZVTextures) {
            // The field holds 16 bits, so only the id's low 16 bits are stored: if record 3 became
            // page 57, the field changes from 3 to 57.
            auto id =
                static_cast<int16_t>(static_cast<uint16_t>(g_TextureChunks.ZVTextures[texture] & 0xFFFF));
            memcpy(item + kTexturePageItemTexture, &id, sizeof(id));
        } else {
            dbg_csol->Output("what!!!!\n");
        }
    }
    return pages.ok();
}
}  // namespace

// A list that is short or does not fit its chunk registers nothing, yet the answer is still true;
// RemapTexturePages reads the list again later through a checked reader.
bool TexturePages_Keep(const GameDataChunk& chunk) {
    g_TexturePageChunk = chunk;
    // The items are the entries scripts may name: each one that lies inside the file is known.
    if (chunk.length < 4 || chunk.payload == nullptr) return true;
    uint32_t count;
    memcpy(&count, chunk.payload, sizeof(count));
    // Dividing the length avoids the overflow that multiplying the count could cause: a 44-byte
    // chunk has room for at most 10 offsets.
    if (count > (chunk.length - 4) / 4) return true;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset;
        memcpy(&offset, chunk.payload + 4 + 4 * i, sizeof(offset));
        // The registered pointer leads straight into the game data, so the entry later shows the
        // rewritten texture id too.
        if (offset != 0 && g_GameData.Contains(offset, kTexturePageItemSize))
            TPageEntry_Register(reinterpret_cast<const ZVTPageEntry*>(g_GameData.Base() + offset));
    }
    return true;
}

bool Texture_Load(const GameDataChunk& chunk) {
    // The table of an earlier load goes first, so this can run again without leaking it.
    ZVFree(g_TextureChunks.ZVTextures);
    g_TextureChunks.ZVTextures = nullptr;
    g_TextureChunks.numZVTextures = 0;

    GameDataReader list(g_GameData, chunk);
    uint32_t count = list.Count(4);
    if (!list.ok()) return false;
    if (count != 0) g_TextureChunks.ZVTextures = static_cast<int32_t*>(ZVAlloc(count * sizeof(int32_t)));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = list.U32();
        if (!list.ok()) return false;
        if (offset == 0) {
            GameData_Fail("TXTR: record %u has no offset", i);
            return false;
        }
        GameDataReader record(g_GameData, offset, kTextureRecordSize, "TXTR record");
        // Each read moves the reader on, so these must stay in the order of the record's fields.
        // One check of ok() after the last read covers them all.
        uint32_t flags = record.U32();
        int32_t mipLevels = record.S32();
        uint32_t dataLength = record.U32();
        auto width = static_cast<int16_t>(record.U32() & 0xFFFF);
        auto height = static_cast<int16_t>(record.U32() & 0xFFFF);
        int32_t indexInGroup = record.S32();
        const uint8_t* data = record.Block(dataLength);
        if (!record.ok()) return false;

        int32_t id = GR_Texture_Create(data, dataLength, false, (flags & 1) != 0);
        g_TextureChunks.ZVTextures[i] = id;
        // The count grows with each filled entry, so if a later record fails, the table still
        // claims only the ids that were written.
        g_TextureChunks.numZVTextures = static_cast<int32_t>(i + 1);
        RTexture* page = GR_Texture_Get_NoLoad(id);
        if (page == nullptr) continue;
        page->dataPage = static_cast<int32_t>(i);
        page->indexInGroup = indexInGroup;
        page->mipLevels = mipLevels;
        // Without image data the page takes its size from the record, and the texel scale is one
        // over that size: a width of 256 gives 0.00390625.
        if (data == nullptr) {
            page->imageWidth = page->textureWidth = width;
            page->imageHeight = page->textureHeight = height;
            // A page of no size has no texels to address.
            page->texelScaleX = width != 0 ? 1.0f / width : 0.0f;
            page->texelScaleY = height != 0 ? 1.0f / height : 0.0f;
        } else if (mipLevels != 0 && page->texture != nullptr) {
            page->texture->flags |= kTexMarkedForMips;
        }
    }
    // Items may name any record, so this waits until every record has its page id.
    if (!RemapTexturePages()) return false;
    // Groups read before the records name their pages by record: they take page ids now.
    if (g_TextureGroups.count > 0) {
        TextureGroupInfo_RemapIndices();
        TextureGroupInfo_UpdateTextureGroupIDs();
    }
    return true;
}

// The registered entries are forgotten along with the table, and the kept chunk is emptied so that
// a later load cannot rewrite items through an old one.
void Textures_Clear() {
    TPageEntry_ForgetAll();
    ZVFree(g_TextureChunks.ZVTextures);
    g_TextureChunks.ZVTextures = nullptr;
    g_TextureChunks.numZVTextures = 0;
    g_TexturePageChunk = GameDataChunk();
}
