#include "tools/gamedata_writer/gen8_chunk.h"

namespace gamedata {

namespace {
Ref OptionalString(GameDataWriter& writer, const std::string& text) {
    return text.empty() ? Ref{} : writer.String(text);
}
}  // namespace

void WriteGen8(GameDataWriter& writer, const Gen8Header& header, std::string_view tag) {
    Blob& blob = writer.Chunk(tag);
    int version = header.version;
    blob.U8(header.debug);
    blob.U8(header.version);
    blob.U16(0);
    blob.RefTo(writer.String(header.name));
    blob.RefTo(OptionalString(writer, header.config));
    blob.S32(header.maxInstanceId);
    blob.S32(header.maxTileId);
    blob.S32(header.gameId);
    blob.Put(header.guid.data(), header.guid.size());
    blob.RefTo(OptionalString(writer, header.projectName));
    if (version >= 8) {
        blob.U32(header.generation);
        blob.Zeros(12);
        blob.S32(header.windowWidth);
        blob.S32(header.windowHeight);
        blob.U32(header.windowFlags);
        blob.U32(header.crc);
        blob.Put(header.md5.data(), header.md5.size());
        blob.U64(header.writeTime);
    }
    if (version >= 10) blob.RefTo(OptionalString(writer, header.displayName));
    if (version >= 11) blob.U64(header.reserved);
    if (version >= 12) blob.U64(header.functionClassifications);
    if (version >= 13) blob.S32(header.storeId);
    if (version >= 14) blob.S32(header.debuggerPort);
    blob.U32(static_cast<uint32_t>(header.roomOrder.size()));
    for (int32_t room : header.roomOrder) blob.S32(room);
    if (version >= 14 && header.generation >= 2) {
        blob.Zeros(40);
        blob.F32(header.gameSpeed);
    }
}

}  // namespace gamedata
