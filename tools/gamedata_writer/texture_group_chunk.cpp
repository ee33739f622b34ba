/*
 * Writes texture groups as records in the chunk, with their index lists collected in a second
 * blob. Record offsets are reserved first and patched as each record begins.
 */
#include "tools/gamedata_writer/texture_group_chunk.h"

namespace gamedata {

void WriteTgin(GameDataWriter& writer, const std::vector<TextureGroupRecord>& groups, uint32_t version) {
    Blob& chunk = writer.Chunk("TGIN");
    chunk.U32(version);
    chunk.U32(static_cast<uint32_t>(groups.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < groups.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    Blob& lists = writer.AddBlob(chunk);
    for (size_t i = 0; i < groups.size(); ++i) {
        const TextureGroupRecord& group = groups[i];
        chunk.SetRef(slots[i], chunk.Here());
        chunk.RefTo(writer.String(group.name));
        chunk.RefTo(group.directory.empty() ? Ref{} : writer.String(group.directory));
        chunk.RefTo(writer.String(group.extension));
        chunk.S32(group.loadType);
        for (const std::vector<int32_t>* list :
             {&group.pages, &group.sprites, &group.skeletonSprites, &group.fonts, &group.tilesets}) {
            // The offset is taken before the count, so it leads to the count word. An empty list
            // still gets an offset and a count of 0.
            chunk.RefTo(lists.Here());
            lists.U32(static_cast<uint32_t>(list->size()));
            for (int32_t value : *list) lists.S32(value);
        }
    }
}

}  // namespace gamedata
