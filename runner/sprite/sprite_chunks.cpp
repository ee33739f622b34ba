/*
 * Fills the sprite table from the game file. Sprite_Load walks the chunk's offset list, registers
 * a sprite with its name, then has CSprite::LoadFromChunk fill it from its record. That method
 * reads a fixed header, picks the short or extended form by the frame-count word, and passes one
 * shared reader to the helpers for frames, masks and skeletons, so the helpers must run in file
 * order. Masks, vector data and skeleton data are used where they lie in the file image, which
 * therefore has to stay loaded as long as the sprites use it. A false result stops the load, and
 * sprites added before it stay in the table.
 */
#include "runner/sprite/sprite_chunks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runner/core/runner_state.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Record layout.
constexpr uint32_t kRecordFixedSize = 60;  // up to and including the frame-count word
// A frame-count word of -1 is no count: it announces a version, a type and a type-specific
// payload.
constexpr int32_t kExtendedForm = -1;
constexpr uint32_t kNineSliceBlockSize = 40;
constexpr uint32_t kVectorFramesVersion = 8;
constexpr uint32_t kSkeletonSingleTextureVersion = 1;
constexpr uint32_t kSkeletonLastVersion = 3;

// Distance from the origin to the farthest corner of the frame, rounded up, so a circle of this
// radius holds the unscaled sprite at any rotation. With a 30 x 40 frame and origin (0, 0) the
// corners give 0, 40, 30 and 50, so the result is 50.
int32_t CullRadius(int32_t w, int32_t h, int32_t xo, int32_t yo) {
    // Sizes and origins come from the file: a corner beyond the 32-bit range saturates.
    auto corner = [](float a, float b) {
        double r = std::ceil(std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b));
        // Converting a double beyond the int32 range is undefined, so the comparison has to come
        // before the cast.
        return r < static_cast<double>(INT32_MAX) ? static_cast<int32_t>(r) : INT32_MAX;
    };
    // Converting to float before the subtractions keeps w - xo from overflowing int32 on extreme
    // file values.
    auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    auto fx = static_cast<float>(xo), fy = static_cast<float>(yo);
    int32_t radius = corner(fx, fy);
    for (int32_t r : {corner(fy, fw - fx), corner(fx, fh - fy), corner(fw - fx, fh - fy)}) {
        if (r > radius) radius = r;
    }
    return radius;
}

// The frame table at the cursor: a count, then that many page-entry offsets.
bool ReadFrames(GameDataReader& record, CSprite* sprite, uint32_t count) {
    // Without frames the sprite's table fields stay as they were.
    if (count == 0) return record.ok();
    auto** frames = static_cast<ZVTPageEntry**>(
        MemoryManager::Alloc(static_cast<size_t>(count) * sizeof(ZVTPageEntry*), __FILE__, __LINE__, true));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = record.U32();
        // A failed read leaves the loop, yet the table is still handed to the sprite below; the
        // return value carries the failure.
        if (!record.ok()) break;
        frames[i] = reinterpret_cast<ZVTPageEntry*>(
            record.File().Resolve(offset, kPageEntrySize, "sprite frame page entry"));
        // Offset 0 is accepted as a frame without a page entry. Another offset that does not
        // resolve fails the load, and the table is freed here because the sprite does not hold it
        // yet.
        if (offset != 0 && frames[i] == nullptr) {
            MemoryManager::Free(frames);
            return false;
        }
    }
    sprite->m_frames = frames;
    sprite->m_numFrames = static_cast<int32_t>(count);
    sprite->m_numFrameEntries = static_cast<int32_t>(count);
    return record.ok();
}

// The mask block at the cursor: a count, then that many masks of the frame size.
bool ReadMasks(GameDataReader& record, CSprite* sprite) {
    int32_t count = record.S32();
    if (!record.ok()) return false;
    sprite->m_numChunkMasks = count;
    // Zero and negative counts both mean that the sprite has no masks, which is valid.
    if (count <= 0) {
        sprite->m_chunkMasks = nullptr;
        return true;
    }
    // Masks hold one bit per pixel with rows padded to whole bytes: a 17 x 10 frame takes (17 + 7)
    // / 8 = 3 bytes a row, 30 bytes a mask.
    uint64_t maskSize =
        sprite->m_width > 0 && sprite->m_height > 0
            ? static_cast<uint64_t>((sprite->m_width + 7) / 8) * static_cast<uint64_t>(sprite->m_height)
            : 0;
    // A positive count with an empty frame size is refused too, since such masks would have no
    // bytes.
    if (maskSize == 0 || static_cast<uint64_t>(count) * maskSize > record.Remaining()) {
        GameData_Fail("SPRT: %d masks of sprite \"%s\" (%d x %d) do not fit in the file", count,
                      sprite->m_name != nullptr ? sprite->m_name : "", sprite->m_width, sprite->m_height);
        return false;
    }
    // The masks are not copied: this points into the file image, so it must not be freed through
    // the sprite.
    sprite->m_chunkMasks = record.File().Base() + record.FileOffset();
    // Compares with the frame count, so ReadFrames has to run first. Four masks for four frames
    // set the flag; one mask for four frames leaves it clear.
    sprite->m_perFrameMasks = count == sprite->m_numFrames;
    record.Skip(static_cast<uint32_t>(static_cast<uint64_t>(count) * maskSize));
    return record.ok();
}

// Keeps the latest error as a heap copy in g_SpriteSettings, replacing the one before, and prints
// it between bars on the console.
void ReportSkeletonFailure(const CSprite* sprite, const char* error) {
    char message[1024];
    // snprintf cuts a long text to the buffer and still terminates it, so the length taken below
    // is at most 1023.
    snprintf(message, sizeof(message), "Spine Error Detected: %s - %s\n",
             sprite->m_name != nullptr ? sprite->m_name : "", error);
    MemoryManager::Free(g_SpriteSettings.lastSpineError);
    size_t length = strlen(message);
    g_SpriteSettings.lastSpineError =
        static_cast<char*>(MemoryManager::Alloc(length + 1, __FILE__, __LINE__, false));
    memcpy(g_SpriteSettings.lastSpineError, message, length + 1);
    const char bar[] = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
    // Going through "%s" keeps percent signs in a sprite name or error text from being read as
    // format directives.
    rel_csol->Output("%s", bar);
    rel_csol->Output("%s", bar);
    rel_csol->Output("%s", message);
    rel_csol->Output("%s", bar);
    rel_csol->Output("%s", bar);
}

// The skeletal payload: its numbers and texts are checked against the file, then the skeleton
// and atlas are read from it in place (their texts are unscrambled there).
bool ReadSkeleton(GameDataReader& record, CSprite* sprite) {
    uint32_t version = record.U32();
    record.Skip(4);
    uint32_t skeletonLength = record.U32();
    uint32_t atlasLength = record.U32();
    // Summed in 64 bits, so two large 32-bit lengths cannot wrap to a small total and pass the
    // size check.
    uint64_t dataLength = static_cast<uint64_t>(skeletonLength) + atlasLength;
    uint32_t textureBytes = 0, textureWidth = 0, textureHeight = 0, textures = 0;
    if (version <= kSkeletonSingleTextureVersion) {
        textureBytes = record.U32();
        textureWidth = record.U32();
        textureHeight = record.U32();
        dataLength += textureBytes;
    } else if (version <= kSkeletonLastVersion) {
        textures = record.U32();
        if (!record.ok()) return false;
        // Each texture: width, height, byte size and the bytes; every step moves at least 12 bytes.
        uint32_t start = record.Position();
        // Walks the texture headers to learn the total size, without reading the pixels. Textures
        // of 100 and 50 bytes advance the position by 112 and 62, adding 174 to the text lengths.
        uint64_t at = start + dataLength;
        for (uint32_t i = 0; i < textures; ++i) {
            if (at + 12 > record.Length()) {
                // Marks a header that does not fit; the value survives into dataLength and makes
                // the size check below refuse the record.
                at = UINT64_MAX;
                break;
            }
            // Skips the width and height to reach the byte size.
            record.Seek(static_cast<uint32_t>(at) + 8);
            at += 12 + static_cast<uint64_t>(record.U32());
        }
        // Back to the start of the texts, because Remaining and FileOffset below are measured from
        // there.
        record.Seek(start);
        dataLength = at == UINT64_MAX ? at : at - start;
    }
    if (!record.ok() || dataLength > record.Remaining()) {
        GameData_Fail("SPRT: the skeleton data of sprite \"%s\" runs past the end of the file",
                      sprite->m_name != nullptr ? sprite->m_name : "");
        return false;
    }
    // The texts are unscrambled in place, so once: a record named twice is refused.
    uint32_t textOffset = record.FileOffset();
    // The claim covers the two texts but not the textures. Their 32-bit sum cannot wrap, as
    // dataLength includes both and has just passed the size check.
    if (!record.File().ClaimRewrite(textOffset, static_cast<uint32_t>(skeletonLength + atlasLength))) {
        GameData_Fail(
            "SPRT: the skeleton texts of sprite \"%s\" at offset %u were rewritten before: a record "
            "named twice is refused",
            sprite->m_name != nullptr ? sprite->m_name : "", textOffset);
        return false;
    }
    // A positive frame count keeps the m_numFrames <= 0 exits of the collision tests from dropping
    // skeletal sprites.
    sprite->m_numFrames = 2147483647;
    uint8_t* data = record.File().Base() + textOffset;
    if (version <= kSkeletonSingleTextureVersion) {
        sprite->m_skeleton =
            new CSkeletonSprite(data, skeletonLength, atlasLength, textureBytes, textureWidth, textureHeight);
    } else if (version <= kSkeletonLastVersion) {
        sprite->m_skeleton = new CSkeletonSprite(data, skeletonLength, atlasLength, textures);
    }
    // A skeleton that cannot be used is reported but does not fail the load: the sprite stays in
    // the table and reading goes on. Versions above kSkeletonLastVersion create no skeleton and
    // end here too.
    if (sprite->m_skeleton == nullptr || !sprite->m_skeleton->HasData()) {
        ReportSkeletonFailure(sprite, sprite->m_skeleton != nullptr ? sprite->m_skeleton->ErrorText()
                                                                    : kSkeletonRuntimeMissing);
    }
    return true;
}

bool ReadNineSlice(const GameDataFile& file, uint32_t offset, CSprite* sprite) {
    const uint8_t* block = file.Resolve(offset, kNineSliceBlockSize, "sprite nine-slice block");
    if (block == nullptr) return false;
    int32_t words[10];
    // Copied out because the file does not guarantee alignment for int32 access. The ten words are
    // four edges, the enabled flag and five tile modes.
    memcpy(words, block, sizeof(words));
    auto* nineSlice = new CNineSliceData();
    nineSlice->left = words[0];
    nineSlice->top = words[1];
    nineSlice->right = words[2];
    nineSlice->bottom = words[3];
    nineSlice->enabled = words[4] != 0;
    for (int i = 0; i < 5; ++i) nineSlice->tileModes[i] = words[5 + i];
    nineSlice->dirty = true;
    sprite->Set_NineSliceData(nineSlice);
    return true;
}

}  // namespace

bool CSprite::LoadFromChunk(uint32_t recordOffset) {
    // The table gave the sprite its name and index before the record is read: they stay, so the
    // reader's reports name the sprite.
    const char* name = m_name;
    int32_t index = m_index;
    Clear();
    m_name = name;
    m_index = index;
    const GameDataFile& file = g_GameData;
    // The fixed part is 15 words of 4 bytes, from the name offset to the frame-count word.
    if (!file.Contains(recordOffset, kRecordFixedSize)) {
        GameData_Fail("SPRT: a sprite record at offset %u lies outside the file", recordOffset);
        return false;
    }
    // The reader runs to the end of the file because a record does not state its own length.
    GameDataReader record(file, recordOffset, file.Length() - recordOffset, "SPRT record");
    record.Skip(4);  // the name, kept by the table
    m_width = record.S32();
    m_height = record.S32();
    // The file order is left, right, bottom, top, unlike the order m_bbox takes, so the words go
    // through named locals.
    float left = static_cast<float>(record.S32());
    float right = static_cast<float>(record.S32());
    float bottom = static_cast<float>(record.S32());
    float top = static_cast<float>(record.S32());
    m_bbox = {left, top, right, bottom};
    m_transparent = record.S32() != 0;
    m_smooth = record.S32() != 0;
    m_preload = record.S32() != 0;
    m_bboxMode = record.S32();
    // Kind 1 makes the collision tests use pixel masks; values other than 1 and 2 leave both flags
    // clear.
    int32_t kind = record.S32();
    m_precise = kind == 1;
    m_rotatedRect = kind == 2;
    m_xOrigin = record.S32();
    m_yOrigin = record.S32();
    int32_t countWord = record.S32();
    if (!record.ok()) return false;

    uint32_t sequenceOffset = 0, nineSliceOffset = 0;
    if (countWord != kExtendedForm) {
        m_type = SPRITE_TYPE_BITMAP;
        uint32_t count;
        // In the newer runtime a zero word means that the real count follows in the next word.
        if (g_RunnerState.newRuntime && countWord == 0) {
            count = record.Count(4);
        } else {
            // Negative words other than -1 count as no frames. Dividing the remaining bytes by 4
            // avoids the wrap that multiplying the count could cause.
            uint32_t wanted = countWord > 0 ? static_cast<uint32_t>(countWord) : 0;
            count = wanted <= record.Remaining() / 4 ? wanted : 0;
            if (count != wanted) {
                GameData_Fail("SPRT: %d frames of a sprite do not fit in the file", countWord);
                return false;
            }
        }
        if (!ReadFrames(record, this, count) || !ReadMasks(record, this)) return false;
        m_cullRadius = CullRadius(m_width, m_height, m_xOrigin, m_yOrigin);
        return true;
    }

    uint32_t version = record.U32();
    m_type = record.S32();
    if (g_RunnerState.newRuntime) {
        m_playbackSpeed = record.F32();
        m_playbackSpeedType = record.S32();
        // Version 2 added the sequence offset and version 3 the nine-slice offset. Reading one
        // that is absent would shift the payload by 4 bytes.
        if (version >= 2) sequenceOffset = record.U32();
        if (version >= 3) nineSliceOffset = record.U32();
    }
    // Types without a frame table keep this zero, and ReadMasks compares its count with it.
    m_numFrames = 0;
    if (!record.ok()) return false;
    bool ok = true;
    bool computeRadius = false;
    switch (m_type) {
        case SPRITE_TYPE_BITMAP:
            // For the older runtime no frame table is read here: the masks follow the type
            // directly.
            if (g_RunnerState.newRuntime) ok = ReadFrames(record, this, record.Count(4));
            ok = ok && ReadMasks(record, this);
            computeRadius = true;
            break;
        case SPRITE_TYPE_VECTOR: {
            uint32_t vectorVersion = record.U32();
            if (vectorVersion >= kVectorFramesVersion) ok = ReadFrames(record, this, record.Count(4));
            m_isVector = true;
            if (!ok || !record.ok()) break;
            m_vectorData = file.Base() + record.FileOffset();
            const char* failure = nullptr;
            if (!BuildSWFData(m_vectorData, record.Remaining(), m_xOrigin, m_yOrigin, &failure)) {
                GameData_Fail("SPRT: the vector data of sprite \"%s\" is refused: %s",
                              m_name != nullptr ? m_name : "", failure != nullptr ? failure : "");
                return false;
            }
            break;
        }
        case SPRITE_TYPE_SKELETAL:
            ok = ReadSkeleton(record, this);
            break;
        // Other types are accepted with their header fields alone.
        default:
            break;
    }
    if (!ok || !record.ok()) return false;
    if (computeRadius) m_cullRadius = CullRadius(m_width, m_height, m_xOrigin, m_yOrigin);
    if (!g_RunnerState.newRuntime) return true;
    if (sequenceOffset != 0) {
        if (file.Resolve(sequenceOffset, 4, "sprite sequence record") == nullptr) return false;
        // The sequence loader reads the record (and gives the sprite its origin) once sequences
        // are loaded from the game data.
        m_sequenceOffset = sequenceOffset;
    }
    if (nineSliceOffset != 0 && !ReadNineSlice(file, nineSliceOffset, this)) return false;
    return true;
}

bool Sprite_Load(const GameDataChunk& chunk) {
    GameDataReader payload(g_GameData, chunk);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    // Runs after the count is checked, so an unreadable chunk returns before the table is touched.
    Sprite_Init();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        if (offset == 0) {
            // An empty slot still takes its place, so later sprites keep the index given by their
            // position in the list.
            Sprite_Add(nullptr, nullptr);
            continue;
        }
        if (!g_GameData.Contains(offset, 4)) {
            GameData_Fail("SPRT: the record of sprite %u at offset %u lies outside the file", i, offset);
            return false;
        }
        uint32_t nameOffset;
        memcpy(&nameOffset, g_GameData.Base() + offset, sizeof(nameOffset));
        const char* name = g_GameData.String(nameOffset, "sprite name");
        if (nameOffset != 0 && name == nullptr) return false;
        auto* sprite = new CSprite();
        // Added before loading, because LoadFromChunk preserves the name and index set here and
        // its error reports use the name.
        Sprite_Add(sprite, name);
        if (!sprite->LoadFromChunk(offset)) return false;
    }
    return payload.ok();
}
