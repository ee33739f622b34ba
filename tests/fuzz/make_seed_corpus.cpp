// Writes the fuzzer's seed corpus into the folder given: small game-data files of each header
// version with the chunks the loader reads, and a debug-information file.
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/language_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A parent family with inherited and widened Collision events, a hole and a physics shape.
std::vector<gamedata::ObjectRecord> SeedObjects() {
    std::vector<gamedata::ObjectRecord> objects(5);
    objects[0].name = "base";
    objects[0].events = {{0, 0, 1}, {4, 2, 2}, {3, 0, {}}};
    objects[1].name = "child";
    objects[1].parent = 0;
    objects[1].vertices = {{0, 0}, {4, 0}, {0, 4}};
    objects[2].name = "other";
    objects[3].present = false;
    objects[4].parent = 2;
    objects[4].events = {{7, -1, 3}};
    return objects;
}

// The compiled game's chunks: code entries with variable and function references, scripts,
// the global and game-end lists, options with constants, and two languages.
void WriteCompiledGame(gamedata::GameDataWriter& writer, int version) {
    uint32_t push = gamedata::kPushInstruction;
    std::vector<gamedata::CodeEntry> entries = {{"vql_GlobalScript_a", {push, 0, push, 0}},
                                                {"vql_Script_a", {push, 0, push, 0, push, 0}},
                                                {"vql_Object_o_Create_0", {push, 0}}};
    if (version >= gamedata::kVersion15Layouts) entries.push_back({"inner", {}, 1});
    gamedata::CodeChunk code = gamedata::WriteCode(writer, entries, version);
    gamedata::VariableChunk variables{1, 2, 1, {}};
    variables.records.resize(3);
    variables.records[0].name = "score";
    variables.records[0].references = {{0, 0}, {1, 4}};
    variables.records[1].name = "x";
    variables.records[1].references = {{2, 0}};
    variables.records[2].name = "hp";
    gamedata::WriteVari(writer, variables, version, &code);
    size_t call = version >= gamedata::kVersion15Layouts ? 3 : 2;
    std::vector<gamedata::FunctionRecord> functions(2);
    functions[0].name = "show_message";
    functions[0].references = {{1, call}};
    functions[1].name = "vql_Script_a";
    functions[1].references = {{0, call}};
    gamedata::WriteFunc(writer, functions, {{"vql_Script_a", {{0, "i"}, {1, "j"}}}}, version, &code);
    gamedata::WriteScpt(writer, {{"vql_Script_a", 1}, {"", 0, true}, {"vql_Script_b", 0x80000001u}});
    gamedata::WriteGlob(writer, {0, 2});
    gamedata::WriteGmen(writer, {1});
    gamedata::GameOptions options;
    options.Set(gamedata::kOptionFullScreen).Set(gamedata::kOptionShowCursor);
    options.constants = {{"@@SleepMargin", "4"}, {"@@DrawColour", "0xFF0000"}, {"VersionMajor", "2"}};
    gamedata::WriteOptn(writer, options);
    gamedata::WriteLang(writer, {"hello", "bye"},
                        {{"English", "GB", {"Hello", "Bye"}}, {"English", "", {"Hi", "Bye"}}});
}

// Sprites of each record form: plain (with per-frame masks), plain with the count after a zero,
// extended bitmap of each version, vector, skeletal, with a nine-slice block, and an empty slot.
std::vector<gamedata::SpriteRecord> SeedSprites() {
    std::vector<gamedata::SpriteRecord> sprites(8);
    sprites[0].frames = 2;
    sprites[0].masks = {std::vector<uint8_t>(32, 0xF0), std::vector<uint8_t>(32, 0x0F)};
    sprites[1].countAfterZero = true;
    sprites[2].extended = true;
    sprites[2].version = 1;
    sprites[3].extended = true;
    sprites[3].version = 2;
    sprites[3].sequence = true;
    sprites[4].extended = true;
    sprites[4].nineSlice = std::array<int32_t, 10>{2, 2, 2, 2, 1, 0, 0, 0, 0, 0};
    sprites[5].extended = true;
    sprites[5].type = 1;
    sprites[5].payload = {1, 2, 3, 4};
    sprites[6].extended = true;
    sprites[6].type = 2;
    sprites[6].payload = {'{', '}'};
    sprites[7].present = false;
    return sprites;
}

// Rooms with views, placed instances, tiles and a layer of each type.
std::vector<gamedata::RoomRecord> SeedRooms() {
    std::vector<gamedata::RoomRecord> rooms(3);
    rooms[0].views = {gamedata::RoomView{}};
    rooms[0].flags = 0x30001;
    rooms[0].instances = {{1, 2, 0, 100001}, {3, 4, 1, 100002}};
    rooms[0].tiles = 2;
    for (int32_t type : {1, 2, 3, 4, 5, 6}) {
        gamedata::RoomLayer layer;
        layer.name = "layer" + std::to_string(type);
        layer.id = type;
        layer.type = type;
        layer.depth = 100 - type;
        layer.instances = {100001};
        layer.tiles = layer.sprites = layer.sequences = 2;
        layer.tilemapWidth = layer.tilemapHeight = 2;
        layer.effectType = "_filter_tint";
        layer.effectParams = {{1, "colour", "#FF000080"}, {0, "amount", "0.5"}, {0, "amount", "0.25"},
                              {2, "name", "red"},         {0, "name", "2"},     {0, "mixed", "1"},
                              {2, "mixed", "blue"}};
        rooms[0].layers.push_back(layer);
    }
    rooms[1].present = false;
    rooms[2].flags = 3;
    return rooms;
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
    gamedata::WriteObjt(writer, SeedObjects(), version);
    WriteCompiledGame(writer, version);
    gamedata::WriteSprt(writer, SeedSprites());
    gamedata::WriteRoom(writer, SeedRooms());
    writer.RawChunk("NINE", {1, 0, 0, 0});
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
