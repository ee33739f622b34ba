/*
 * Writes the shader chunk as a table of offsets followed by entries of varying length. An entry
 * can stop after its attribute names, after a version of 0, or go on to a table of four blobs
 * whose bytes are placed behind it.
 */
#include "tools/gamedata_writer/shader_chunk.h"

namespace gamedata {

void WriteShdr(GameDataWriter& writer, const std::vector<std::optional<ShaderRecord>>& shaders) {
    Blob& chunk = writer.Chunk("SHDR");
    chunk.S32(static_cast<int32_t>(shaders.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < shaders.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    // Empty sources become null references, whereas the shader's name and its attributes always go
    // through writer.String.
    auto text = [&](const std::string& value) { chunk.RefTo(value.empty() ? Ref{} : writer.String(value)); };
    for (size_t i = 0; i < shaders.size(); ++i) {
        if (!shaders[i]) continue;
        const ShaderRecord& shader = *shaders[i];
        chunk.SetRef(slots[i], chunk.Here());
        chunk.RefTo(writer.String(shader.name));
        // The top bit tells that a version word follows, even when that version is 0: kind 1 with
        // a version gives 0x80000001.
        chunk.U32(static_cast<uint32_t>(shader.kind) | (shader.version ? 0x80000000u : 0u));
        text(shader.firstVertex);
        text(shader.firstFragment);
        text(shader.vertex);
        text(shader.fragment);
        for (int k = 0; k < 4; ++k) chunk.RefTo(Ref{});
        chunk.S32(static_cast<int32_t>(shader.attributes.size()));
        for (const std::string& attribute : shader.attributes) chunk.RefTo(writer.String(attribute));
        if (!shader.version) continue;
        chunk.U32(*shader.version);
        if (*shader.version == 0) continue;
        std::vector<uint32_t> blobSlots;
        for (size_t b = 0; b < 4; ++b) {
            blobSlots.push_back(chunk.RefTo(Ref{}));
            // All four pairs are present whatever the list holds; a missing blob has a null
            // reference and size 0.
            chunk.S32(b < shader.blobs.size() ? static_cast<int32_t>(shader.blobs[b].size()) : 0);
        }
        if (*shader.version != 1) {
            chunk.RefTo(Ref{});
            chunk.U32(0);
            chunk.RefTo(Ref{});
        }
        for (size_t b = 0; b < 4 && b < shader.blobs.size(); ++b) {
            if (shader.blobs[b].empty()) continue;
            chunk.SetRef(blobSlots[b], chunk.Here());
            chunk.Put(shader.blobs[b].data(), shader.blobs[b].size());
            // Padding follows the bytes and is not part of the size stored above.
            chunk.Align();
        }
    }
}

}  // namespace gamedata
