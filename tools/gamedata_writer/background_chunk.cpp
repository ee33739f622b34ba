/*
 * Writes the count, the offset slots and the records into one blob. The slots come before records
 * whose places are not known yet, so a first pass reserves them and a second points each at its
 * record.
 */
#include "tools/gamedata_writer/background_chunk.h"

namespace gamedata {

void WriteBgnd(GameDataWriter& writer, const std::vector<BackgroundRecord>& backgrounds) {
    Blob& chunk = writer.Chunk("BGND");
    chunk.S32(static_cast<int32_t>(backgrounds.size()));
    std::vector<uint32_t> slots;
    // A present background gets a provisional reference, replaced below; an absent one keeps its
    // null reference, which resolves to 0.
    for (const BackgroundRecord& background : backgrounds)
        slots.push_back(chunk.RefTo(background.present ? chunk.Here() : Ref{}));
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        const BackgroundRecord& background = backgrounds[i];
        if (!background.present) continue;
        chunk.SetRef(slots[i], chunk.Here());
        chunk.RefTo(writer.String(background.name));
        chunk.S32(background.transparent ? 1 : 0);
        chunk.S32(background.smooth ? 1 : 0);
        chunk.S32(background.preload ? 1 : 0);
        chunk.RefTo(background.pageItem);
        chunk.U32(background.version);
        // Below version 2 the record ends here, and the tileset fields given are ignored.
        if (background.version < 2) continue;
        for (int32_t field :
             {background.tileWidth, background.tileHeight, background.borderX, background.borderY,
              background.columns, background.framesPerTile, background.tileCount, 0})
            chunk.S32(field);
        chunk.U64(static_cast<uint64_t>(background.frameTime));
        for (uint32_t word : background.frameTable) chunk.U32(word);
    }
}

}  // namespace gamedata
