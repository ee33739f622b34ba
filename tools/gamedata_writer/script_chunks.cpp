/*
 * Writes the three script chunks, each into the blob that the writer returns for its tag. GLOB and
 * GMEN share one helper for a counted list, while SCPT first reserves a table of offsets and fills
 * it in as the records are placed.
 */
#include "tools/gamedata_writer/script_chunks.h"

namespace gamedata {

namespace {
void WriteCodeIndexList(GameDataWriter& writer, std::string_view tag,
                        const std::vector<uint32_t>& codeIndices) {
    Blob& blob = writer.Chunk(tag);
    blob.U32(static_cast<uint32_t>(codeIndices.size()));
    for (uint32_t index : codeIndices) blob.U32(index);
}
}  // namespace

void WriteScpt(GameDataWriter& writer, const std::vector<ScriptRecord>& scripts) {
    Blob& blob = writer.Chunk("SCPT");
    blob.U32(static_cast<uint32_t>(scripts.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < scripts.size(); ++i) slots.push_back(blob.RefTo(Ref{}));
    for (size_t i = 0; i < scripts.size(); ++i) {
        // The reserved slot stays a null reference, so later scripts keep their index: for A,
        // empty, B the table holds A, 0, B and two records follow.
        if (scripts[i].empty) continue;
        blob.SetRef(slots[i], blob.Here());
        blob.RefTo(writer.String(scripts[i].name));
        blob.U32(scripts[i].codeIndex);
    }
}

void WriteGlob(GameDataWriter& writer, const std::vector<uint32_t>& codeIndices) {
    WriteCodeIndexList(writer, "GLOB", codeIndices);
}

void WriteGmen(GameDataWriter& writer, const std::vector<uint32_t>& codeIndices) {
    WriteCodeIndexList(writer, "GMEN", codeIndices);
}

}  // namespace gamedata
