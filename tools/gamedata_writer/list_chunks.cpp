/*
 * Encodes lists of texts: WriteFeat fills its chunk directly, while WriteStrg only registers its
 * texts with the writer.
 */
#include "tools/gamedata_writer/list_chunks.h"

namespace gamedata {

void WriteStrg(GameDataWriter& writer, const std::vector<std::string>& strings) {
    // Asked for apart from the texts, so an empty `strings` still requests the list.
    writer.WantStringList();
    for (const std::string& text : strings) writer.AddListedString(text);
}

void WriteFeat(GameDataWriter& writer, const std::vector<std::string>& features) {
    Blob& blob = writer.Chunk("FEAT");
    blob.U32(static_cast<uint32_t>(features.size()));
    for (const std::string& name : features) blob.RefTo(writer.String(name));
}

}  // namespace gamedata
