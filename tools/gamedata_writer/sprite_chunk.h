// Encoder of the sprite chunk "SPRT": a count, one record offset per sprite index (0 for an
// empty slot), and the records. A record holds its name, size, box (left, right, bottom, top),
// flags, box mode, collision kind, origin and frame count; the plain form follows with its frame
// table (page-entry offsets) and mask block; the extended form (frame count -1) with its version,
// type, speed fields, sequence and nine-slice offsets by version, and the type payload. A sprite
// built on a sequence carries the sequence's record (sequence_chunks.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/sequence_chunks.h"
#include "tools/gamedata_writer/vector_sprite_block.h"

namespace gamedata {

struct SpriteRecord {
    bool present = true;  // false: offset 0, an empty slot
    std::string name = "spr";
    int32_t width = 16, height = 16;
    int32_t boxLeft = 0, boxRight = 15, boxBottom = 15, boxTop = 0;
    bool transparent = true, smooth = false, preload = true;
    int32_t boxMode = 0;
    int32_t collisionKind = 1;  // 1 precise, 2 rotated rectangle, else plain rectangle
    int32_t xOrigin = 0, yOrigin = 0;
    // Frames: one 22-byte page entry each (written after the record); masks as given (each of
    // ((width + 7) / 8) * height bytes).
    int32_t frames = 1;
    std::vector<std::vector<uint8_t>> masks;
    // The frames' page items in "TPAG" (as WriteTpag returns them); frames beyond the list get
    // blank entries of their own in the sprite record.
    std::vector<Ref> frameItems;
    // Plain form with the new runtime: the count word is 0 and the real count follows.
    bool countAfterZero = false;
    // The extended form, with its record version and type (0 bitmap, 1 vector, 2 skeletal).
    bool extended = false;
    uint32_t version = 3;
    int32_t type = 0;
    float playbackSpeed = 15.0f;
    int32_t playbackSpeedType = 0;
    bool newRuntimeFields = true;  // speed (and by version sequence and nine-slice) are written
    // The sequence the sprite is built on: a block of a skipped word and the sequence record.
    std::optional<SequenceRecord> sequence;
    std::optional<std::array<int32_t, 10>> nineSlice;
    // Vector payload: its format version and data bytes (or the block, encoded in their place);
    // skeletal: version, the skeleton text (the payload), the atlas text and the page images (one
    // only before version 2: its width, height and file bytes; from version 2 a record each).
    uint32_t vectorVersion = 8;
    std::optional<VectorBlock> vector;
    std::vector<uint8_t> payload;
    uint32_t skeletonVersion = 3;
    std::vector<uint8_t> skeletonAtlas;
    struct SkeletonPage {
        int32_t width = 0, height = 0;
        std::vector<uint8_t> file;
    };
    std::vector<SkeletonPage> skeletonPages;
};

void WriteSprt(GameDataWriter& writer, const std::vector<SpriteRecord>& sprites);

}  // namespace gamedata
