/*
 * Writes the sprite chunk: a table of offsets, then one record for each present sprite. A record
 * starts with the shared name, size, box and origin fields, and continues either in the plain
 * layout or in the extended one, whose body depends on the sprite type. Offsets to data that comes
 * later are reserved as null references and patched once that data is placed. Blank page entries
 * therefore follow the type's body, and the sequence and nine-slice data come last.
 */
#include "tools/gamedata_writer/sprite_chunk.h"

#include "runner/gamedata/skeleton_text_key.h"

namespace gamedata {

namespace {

constexpr uint32_t kPageEntrySize = 22;

// The frame table: references to the given page items, else to blank entries placed later.
void WritePageEntries(Blob& chunk, std::vector<uint32_t>& slots, const SpriteRecord& sprite) {
    // The frame count decides the length of the table. With 3 frames and 1 given item, the first
    // entry refers to that item and the other two become slots for blank entries; items beyond the
    // count are ignored.
    for (int32_t i = 0; i < sprite.frames; ++i) {
        size_t frame = static_cast<size_t>(i);
        if (frame < sprite.frameItems.size()) {
            chunk.RefTo(sprite.frameItems[frame]);
        } else {
            slots.push_back(chunk.RefTo(Ref{}));
        }
    }
}

void PlacePageEntries(Blob& chunk, const std::vector<uint32_t>& slots) {
    // This must run after the data that follows the table, since it appends at the end of the
    // chunk. Each slot gets its own zeroed entry, so frames do not share one.
    for (uint32_t slot : slots) {
        chunk.SetRef(slot, chunk.Here());
        chunk.Zeros(kPageEntrySize);
        chunk.Align();
    }
}

void WriteMasks(Blob& chunk, const SpriteRecord& sprite) {
    // Only the number of masks is stored, not their lengths. The masks are packed back to back and
    // padding comes once, after the last.
    chunk.S32(static_cast<int32_t>(sprite.masks.size()));
    for (const std::vector<uint8_t>& mask : sprite.masks) chunk.Put(mask.data(), mask.size());
    chunk.Align();
}

void WriteRecord(GameDataWriter& writer, Blob& chunk, const SpriteRecord& sprite) {
    chunk.RefTo(writer.String(sprite.name));
    for (int32_t field :
         {sprite.width, sprite.height, sprite.boxLeft, sprite.boxRight, sprite.boxBottom, sprite.boxTop,
          sprite.transparent ? 1 : 0, sprite.smooth ? 1 : 0, sprite.preload ? 1 : 0, sprite.boxMode,
          sprite.collisionKind, sprite.xOrigin, sprite.yOrigin}) {
        chunk.S32(field);
    }
    std::vector<uint32_t> entries;
    if (!sprite.extended) {
        if (sprite.countAfterZero) {
            // In this form a zero stands where the frame count would be and the real count follows
            // it, so 4 frames are written as 0, 4.
            chunk.S32(0);
            chunk.S32(sprite.frames);
        } else {
            chunk.S32(sprite.frames);
        }
        WritePageEntries(chunk, entries, sprite);
        WriteMasks(chunk, sprite);
        PlacePageEntries(chunk, entries);
        return;
    }
    // The -1 takes the place of the plain layout's frame count and so marks the extended layout.
    chunk.S32(-1);
    chunk.U32(sprite.version);
    chunk.S32(sprite.type);
    // The flags record whether a slot was really written. Sequence or nine-slice data on a sprite
    // whose version has no slot for it is left out, as nothing could refer to it.
    uint32_t sequenceSlot = 0, nineSliceSlot = 0;
    bool hasSequenceSlot = false, hasNineSliceSlot = false;
    if (sprite.newRuntimeFields) {
        chunk.F32(sprite.playbackSpeed);
        chunk.S32(sprite.playbackSpeedType);
        // The slots build up with the version: version 1 has none, version 2 the sequence, and
        // version 3 the sequence followed by the nine-slice.
        if (sprite.version >= 2) {
            sequenceSlot = chunk.RefTo(Ref{});
            hasSequenceSlot = true;
        }
        if (sprite.version >= 3) {
            nineSliceSlot = chunk.RefTo(Ref{});
            hasNineSliceSlot = true;
        }
    }
    switch (sprite.type) {
        case 0:
            chunk.S32(sprite.frames);
            WritePageEntries(chunk, entries, sprite);
            WriteMasks(chunk, sprite);
            break;
        case 1:
            chunk.U32(sprite.vectorVersion);
            // Below vector version 8 there is no frame count or page table, and the shape data
            // follows the version word directly.
            if (sprite.vectorVersion >= 8) {
                chunk.S32(sprite.frames);
                WritePageEntries(chunk, entries, sprite);
            }
            // A structured vector takes precedence; the raw payload is used only when there is
            // none.
            if (sprite.vector) {
                std::vector<uint8_t> block = EncodeVectorBlock(*sprite.vector);
                chunk.Put(block.data(), block.size());
            } else {
                chunk.Put(sprite.payload.data(), sprite.payload.size());
            }
            chunk.Align();
            break;
        case 2: {
            chunk.U32(sprite.skeletonVersion);
            chunk.U32(0);
            chunk.U32(static_cast<uint32_t>(sprite.payload.size()));
            chunk.U32(static_cast<uint32_t>(sprite.skeletonAtlas.size()));
            const auto& pages = sprite.skeletonPages;
            // Up to version 1 the header describes a single page, with zeros when there is none.
            // Later versions store the page count here and put each page's size in front of its
            // bytes.
            if (sprite.skeletonVersion <= 1) {
                chunk.U32(pages.empty() ? 0 : static_cast<uint32_t>(pages[0].file.size()));
                chunk.S32(pages.empty() ? 0 : pages[0].width);
                chunk.S32(pages.empty() ? 0 : pages[0].height);
            } else {
                chunk.U32(static_cast<uint32_t>(pages.size()));
            }
            // The texts go in scrambled, each with its own pass.
            for (const std::vector<uint8_t>* text : {&sprite.payload, &sprite.skeletonAtlas}) {
                // The key pass changes the buffer in place, so it works on a copy and leaves the
                // sprite's own text as it was. The lengths written above remain valid because the
                // copy keeps its size.
                std::vector<uint8_t> scrambled = *text;
                SkeletonTextKeyPass(scrambled.data(), scrambled.size());
                chunk.Put(scrambled.data(), scrambled.size());
            }
            for (const SpriteRecord::SkeletonPage& page : pages) {
                if (sprite.skeletonVersion >= 2) {
                    chunk.S32(page.width);
                    chunk.S32(page.height);
                    chunk.U32(static_cast<uint32_t>(page.file.size()));
                }
                chunk.Put(page.file.data(), page.file.size());
                // The old header has room for one page only, so further pages are not written.
                if (sprite.skeletonVersion <= 1) break;
            }
            chunk.Align();
            break;
        }
        default:
            break;
    }
    // Nothing happens here for skeletons, which reserve no page entries.
    PlacePageEntries(chunk, entries);
    if (hasSequenceSlot && sprite.sequence) {
        chunk.SetRef(sequenceSlot, chunk.Here());
        // This word belongs to the embedded form and comes before the record, as
        // WriteSequenceRecord begins directly with the name.
        chunk.U32(0);
        WriteSequenceRecord(writer, chunk, *sprite.sequence);
    }
    if (hasNineSliceSlot && sprite.nineSlice) {
        chunk.SetRef(nineSliceSlot, chunk.Here());
        for (int32_t word : *sprite.nineSlice) chunk.S32(word);
    }
}

}  // namespace

void WriteSprt(GameDataWriter& writer, const std::vector<SpriteRecord>& sprites) {
    Blob& chunk = writer.Chunk("SPRT");
    chunk.S32(static_cast<int32_t>(sprites.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < sprites.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    for (size_t i = 0; i < sprites.size(); ++i) {
        // An absent sprite keeps its null offset, so the indices of the sprites after it do not
        // shift.
        if (!sprites[i].present) continue;
        chunk.SetRef(slots[i], chunk.Here());
        WriteRecord(writer, chunk, sprites[i]);
    }
}

}  // namespace gamedata
