#include "tools/gamedata_writer/effect_chunk.h"

namespace gamedata {

void WriteFeds(GameDataWriter& writer, const std::vector<EffectDescription>& effects) {
    Blob& chunk = writer.Chunk("FEDS");
    chunk.U32(1);
    chunk.U32(static_cast<uint32_t>(effects.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < effects.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    Blob& entries = writer.AddBlob(chunk);
    for (size_t i = 0; i < effects.size(); ++i) {
        chunk.SetRef(slots[i], entries.Here());
        entries.RefTo(writer.String(effects[i].name));
        entries.RefTo(writer.String(effects[i].json));
    }
}

}  // namespace gamedata
