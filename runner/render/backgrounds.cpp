/*
 * Loads background records from a game data chunk into a global table, then serves lookups by
 * index or name and draws through the texture functions. Background_ReadChunk empties the table,
 * sizes both of its vectors to the chunk's count and creates a CBackground for each offset that is
 * not zero. Names, page entries and frame tables are pointers into g_GameData, so the table must
 * be emptied or refilled before that data goes away.
 */
#include "runner/render/backgrounds.h"

#include <cstring>

#include "runner/core/runner_state.h"

BackgroundTable g_Backgrounds;

namespace {
constexpr uint32_t kRecordHead = 24;   // name, three flags, entry, version
constexpr uint32_t kTilesetHead = 64;  // through the frame time
constexpr uint32_t kPageEntryBytes = 22;
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
}  // namespace

// Entries are grouped by tile, one per frame: with 4 frames per tile, tile 3 at frame 2 reads
// entry 3 x 4 + 2 = 14. A background without a tileset has a null frameTable and gives 0 for any
// input.
uint32_t CBackground::ImageTile(uint32_t index, int32_t frame) const {
    if (frameTable == nullptr || framesPerTile <= 0 || frame < 0 || frame >= framesPerTile) return 0;
    if (index >= static_cast<uint32_t>(tileCount)) return 0;
    uint32_t word;
    // Copied with memcpy because the table sits at whatever offset the file gives it, which need
    // not be a multiple of four.
    std::memcpy(&word,
                frameTable + static_cast<uint64_t>(index) * static_cast<uint64_t>(framesPerTile) + frame,
                sizeof(word));
    return word;
}

bool CBackground::DrawPart(float left, float top, float w, float h, float x, float y, float xscale,
                           float yscale, uint32_t colour, float alpha) const {
    if (entry != nullptr)
        return GR_Texture_Draw_Part(entry, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
    return GR_Texture_Draw_Part(texturePage, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
}

bool CBackground::DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale,
                              float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                              float alpha) const {
    float radians = angle * kDegreesToRadians;
    if (entry != nullptr)
        return GR_Texture_Draw_Part_Color(entry, left, top, w, h, x, y, xscale, yscale, radians, c1, c2, c3,
                                          c4, alpha);
    return GR_Texture_Draw_Part_Color(texturePage, left, top, w, h, x, y, xscale, yscale, radians, c1, c2, c3,
                                      c4, alpha);
}

bool CBackground::DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                            float left, float top, float w, float h, uint32_t colour, float alpha) const {
    if (entry != nullptr)
        return GR_Texture_Draw_Tiled(entry, 0, 0, x, y, xscale, yscale, htiled, vtiled, left, top, w, h,
                                     colour, alpha);
    return GR_Texture_Draw_Tiled(texturePage, 0, 0, x, y, xscale, yscale, htiled, vtiled, left, top, w, h,
                                 colour, alpha);
}

CBackground* Background_Data(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_Backgrounds.items.size()) return nullptr;
    return g_Backgrounds.items[static_cast<size_t>(index)];
}

int32_t Background_Find(const char* name) {
    // A linear scan that skips empty slots and unnamed backgrounds; name itself goes to strcmp and
    // must not be null.
    for (size_t i = 0; i < g_Backgrounds.items.size(); ++i) {
        if (g_Backgrounds.items[i] != nullptr && g_Backgrounds.names[i] != nullptr &&
            strcmp(g_Backgrounds.names[i], name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

const char* Background_Name(int32_t index) {
    // Background_Data checks the bounds for names too, because both vectors are given the same
    // size. An existing background whose name offset was 0 also yields null.
    if (Background_Data(index) == nullptr) return nullptr;
    return g_Backgrounds.names[static_cast<size_t>(index)];
}

// Counts slots, empty ones included, so it is the upper bound for indices and not the number of
// backgrounds that exist.
int32_t Background_Number() {
    return static_cast<int32_t>(g_Backgrounds.items.size());
}

void Background_FreeAll() {
    // Only the CBackground objects are owned here; deleting a null slot does nothing.
    for (CBackground* background : g_Backgrounds.items) delete background;
    g_Backgrounds = BackgroundTable();
}

bool Background_ReadChunk(const GameDataChunk& chunk) {
    Background_FreeAll();
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    // Slots start as null so that a failed read leaves a partly filled table that
    // Background_FreeAll can still empty.
    g_Backgrounds.items.assign(count, nullptr);
    g_Backgrounds.names.assign(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) return false;
        if (offset == 0) continue;
        if (!g_GameData.Contains(offset, kRecordHead)) {
            GameData_Fail("BGND: background %u lies outside the file", i);
            return false;
        }
        GameDataReader record(g_GameData, offset, g_GameData.Length() - offset, "BGND record");
        uint32_t nameOffset = record.U32();
        auto* background = new CBackground;
        // Stored at once, so the early returns below leave the object owned by the table.
        g_Backgrounds.items[i] = background;
        background->transparent = record.U32() != 0;
        background->smooth = record.U32() != 0;
        background->preload = record.U32() != 0;
        uint32_t entryOffset = record.U32();
        uint32_t version = record.U32();
        if (!record.ok()) return false;
        // Offset 0 means unnamed, which is allowed; an offset that does not resolve to a string
        // fails the whole read.
        g_Backgrounds.names[i] = nameOffset != 0 ? g_GameData.String(nameOffset, "background name") : nullptr;
        if (nameOffset != 0 && g_Backgrounds.names[i] == nullptr) return false;
        background->entry = reinterpret_cast<ZVTPageEntry*>(
            g_GameData.Resolve(entryOffset, kPageEntryBytes, "background page entry"));
        if (entryOffset != 0 && background->entry == nullptr) return false;
        if (background->entry != nullptr) {
            background->width = background->entry->untrimmedWidth;
            background->height = background->entry->untrimmedHeight;
        }
        if (!g_fNewRuntime || version < 2) continue;
        // The tileset head is 64 bytes: the 24 already read, seven 32-bit values, the skipped word
        // and the 64-bit time (24 + 28 + 4 + 8).
        if (!g_GameData.Contains(offset, kTilesetHead)) {
            GameData_Fail("BGND: the tileset of background %u runs past the end of the file", i);
            return false;
        }
        background->tileWidth = record.S32();
        background->tileHeight = record.S32();
        background->borderX = record.S32();
        background->borderY = record.S32();
        background->columns = record.S32();
        background->framesPerTile = record.S32();
        background->tileCount = record.S32();
        record.U32();
        background->frameTime = static_cast<int64_t>(record.U64());
        if (!record.ok()) return false;
        // The frame table is read in place: it must lie inside the file, whole.
        uint64_t entries = background->tileCount > 0 && background->framesPerTile > 0
                               ? static_cast<uint64_t>(background->tileCount) *
                                     static_cast<uint64_t>(background->framesPerTile)
                               : 0;
        // Both factors are positive 32-bit values, so the product times 4 still fits 64 bits. 100
        // tiles of 2 frames need 800 bytes here.
        if (entries * 4 > record.Remaining()) {
            GameData_Fail(
                "BGND: the frame table of background %u (%d tiles of %d frames) runs past the end of "
                "the file",
                i, background->tileCount, background->framesPerTile);
            return false;
        }
        // Zero or negative counts are both stored as 0, and frameTable stays null.
        if (entries == 0) {
            background->tileCount = background->framesPerTile = 0;
            continue;
        }
        if (!g_GameData.Charge(entries * 4, "BGND")) return false;
        background->frameTable = reinterpret_cast<const uint32_t*>(g_GameData.Base() + record.FileOffset());
    }
    return true;
}
