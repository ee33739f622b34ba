/*
 * Writes the options chunk in either of two layouts that share the same list of constants at the
 * end. The sign of the first word tells the layouts apart.
 */
#include "tools/gamedata_writer/options_chunk.h"

namespace gamedata {

namespace {
void WriteConstants(GameDataWriter& writer, Blob& blob, const OptionConstants& constants) {
    blob.U32(static_cast<uint32_t>(constants.size()));
    for (const auto& [name, value] : constants) {
        blob.RefTo(writer.String(name));
        blob.RefTo(writer.String(value));
    }
}
}  // namespace

void WriteOptn(GameDataWriter& writer, const GameOptions& options) {
    // The fields have fixed places, so the zero gaps must keep their sizes: the constant count
    // lands 60 bytes after the start of the marker.
    Blob& blob = writer.Chunk("OPTN");
    blob.S32(options.marker);
    blob.S32(options.layoutVersion);
    blob.U64(options.flags);
    blob.S32(options.scale);
    blob.U32(options.windowColour);
    blob.Zeros(12);
    blob.S32(options.vertexSync);
    blob.S32(options.priority);
    blob.Zeros(8);
    blob.RefTo(options.loadImage);
    blob.S32(options.loadAlpha);
    WriteConstants(writer, blob, options.constants);
}

void WriteOlderOptn(GameDataWriter& writer, const std::array<int32_t, 35>& words,
                    const OptionConstants& constants) {
    Blob& blob = writer.Chunk("OPTN");
    // The constant count that follows these 35 words is the 36th word of the layout.
    for (int32_t word : words) blob.S32(word);
    WriteConstants(writer, blob, constants);
}

}  // namespace gamedata
