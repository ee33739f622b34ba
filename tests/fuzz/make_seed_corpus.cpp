// Writes the fuzzer's seed corpus into the folder given: small game-data files of each header
// version with the chunks the loader reads, and a debug-information file.
#include <fstream>
#include <string>
#include <vector>

#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Game(uint8_t version, uint32_t generation) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = version;
    header.generation = generation;
    header.displayName = "Display";
    header.roomOrder = {0, 1, 2};
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::TexturePageItem> items(3);
    items[1].texture = 1;
    items[2].texture = 7;
    gamedata::WriteTpag(writer, items);
    gamedata::WriteTxtr(writer, {{1, 2, 16, 16, 0, false, {1, 2, 3, 4, 5}}, {0, 0, 8, 8, 1, true, {}}});
    gamedata::WriteFeat(writer, {"a", "b"});
    gamedata::WriteStrg(writer, {"one", "two"});
    for (const char* tag : {"OPTN", "SCPT", "CODE", "VARI", "FUNC", "SPRT", "NINE"})
        writer.RawChunk(tag, {1, 0, 0, 0});
    return writer.Finish();
}

std::vector<uint8_t> DebugFile() {
    gamedata::GameDataWriter writer;
    gamedata::Blob& table = writer.Chunk("DBGI");
    gamedata::Ref record = writer.String("record");
    table.U32(2);
    table.S32(0);
    table.S32(1);
    table.U32(2);
    table.RefTo(record);
    table.U32(0);
    gamedata::Blob& names = writer.Chunk("INST");
    names.U32(1);
    names.RefTo(writer.String("instance"));
    return writer.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string folder = argv[1];
    for (uint8_t version : {6, 8, 10, 12, 13, 14, 15}) {
        Save(folder, "game_v" + std::to_string(version), Game(version, 2));
    }
    Save(folder, "game_old_runtime", Game(14, 1));
    Save(folder, "debug_info", DebugFile());
    gamedata::GameDataWriter empty;
    Save(folder, "form_only", empty.Finish());
    return 0;
}
