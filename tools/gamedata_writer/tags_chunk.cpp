/*
 * Writes the tag list and the tagged assets into one chunk, building the asset records in a second
 * blob while noting where each starts. The chunk then receives one offset per record, in the order
 * of the assets.
 */
#include "tools/gamedata_writer/tags_chunk.h"

namespace gamedata {

void WriteTags(GameDataWriter& writer, const std::vector<std::string>& tags,
               const std::vector<TaggedAsset>& assets, int32_t version) {
    Blob& chunk = writer.Chunk("TAGS");
    auto text = [&](const std::string& tag) { return tag.empty() ? Ref{} : writer.String(tag); };
    chunk.S32(version);
    chunk.U32(static_cast<uint32_t>(tags.size()));
    for (const std::string& tag : tags) chunk.RefTo(text(tag));
    chunk.U32(static_cast<uint32_t>(assets.size()));
    Blob& records = writer.AddBlob(chunk);
    std::vector<uint32_t> positions;
    for (const TaggedAsset& asset : assets) {
        // Taken before the id is written, so the offset leads to the record's first word.
        positions.push_back(records.Size());
        records.S32(AssetId(asset.kind, asset.index));
        records.U32(static_cast<uint32_t>(asset.tags.size()));
        for (const std::string& tag : asset.tags) records.RefTo(text(tag));
    }
    for (uint32_t position : positions) chunk.RefTo(records.At(position));
}

}  // namespace gamedata
