// Writes the fuzzer's seed corpus into the folder given: small game-data files of each header
// version with the chunks the loader reads (sprites, rooms and backgrounds of every record form among them),
// a debug-information file, a saved form of three global variables, sounds of every kind with a WAV image and
// an Ogg stream (alone and inside a game), and hostile files: a deep parent chain, chains and Collision
// events that gain many events, offsets that name one record, list or text over and over, records rewritten
// in place named twice, and runs of identical chunks. Every file stays within the fuzzer's 64 KB input limit.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/gamedata_writer/audio_chunks.h"
#include "tools/gamedata_writer/background_chunk.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/effect_chunk.h"
#include "tools/gamedata_writer/extension_chunk.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/hostile_chunks.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/language_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/path_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/sequence_chunks.h"
#include "tools/gamedata_writer/shader_chunk.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/tags_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"
#include "tools/gamedata_writer/texture_group_chunk.h"

namespace {

// The fuzzer's input limit (-max_len in ./check): a longer seed would be cut.
constexpr size_t kMostSeedBytes = 65536;

void Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kMostSeedBytes) {
        fprintf(stderr, "seed %s has %zu bytes, more than the fuzzer reads\n", name.c_str(), bytes.size());
        exit(1);
    }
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
    sprites[3].sequence = gamedata::SequenceRecord{};
    sprites[4].extended = true;
    sprites[4].nineSlice = std::array<int32_t, 10>{2, 2, 2, 2, 1, 0, 0, 0, 0, 0};
    sprites[5].extended = true;
    sprites[5].type = 1;
    sprites[5].vector = gamedata::SquareVectorBlock(8, 0xFF00FF00);
    sprites[6].extended = true;
    sprites[6].type = 2;
    sprites[6].payload = {'{', '}'};
    sprites[7].present = false;
    return sprites;
}

// Paths straight and smooth, open and closed, with a precision beyond its range and an empty slot.
std::vector<gamedata::PathRecord> SeedPaths() {
    std::vector<gamedata::PathRecord> paths(4);
    paths[0].points = {{0, 0, 100}, {64, 0, 100}, {64, 64, 50}};
    paths[1].kind = 1;
    paths[1].closed = true;
    paths[1].precision = 40;
    paths[1].points = {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}};
    paths[2].present = false;
    paths[3].kind = 1;
    paths[3].points = {{5, 5, 100}};
    return paths;
}

// Backgrounds: a tileset (its frame table naming tiles in and out of range), an empty slot and a
// record without a tileset.
std::vector<gamedata::BackgroundRecord> SeedBackgrounds(gamedata::Ref page) {
    std::vector<gamedata::BackgroundRecord> backgrounds(3);
    backgrounds[0].name = "tiles";
    backgrounds[0].pageItem = page;
    backgrounds[0].tileWidth = backgrounds[0].tileHeight = 4;
    backgrounds[0].borderX = backgrounds[0].borderY = 1;
    backgrounds[0].columns = 2;
    backgrounds[0].framesPerTile = 2;
    backgrounds[0].tileCount = 3;
    backgrounds[0].frameTime = 100000;
    backgrounds[0].frameTable = {0, 0, 1, 2, 3, 99};
    backgrounds[1].present = false;
    backgrounds[2].name = "plain";
    backgrounds[2].version = 1;
    return backgrounds;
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
        layer.tilemapCells = {1, 0x7FFFF, 0x70000002, 3};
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

// An effect description with parameters of each kind.
constexpr const char kEffectJson[] =
    R"({"name":"tint","type":"filter","parameters":[{"name":"g_Colour","type":"float","elements":4,)"
    R"("defaults":[1,0.5,0,1]},{"name":"g_Steps","type":"int","elements":1,"arraysize":3,"default":2},)"
    R"({"name":"g_Noise","type":"sampler","elements":1,"options":"filter|repeat","default":"spr_noise"}]})";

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
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, items);
    gamedata::WriteEmbi(writer, {{"fallbacktexture", places[1]}, {"shape", places[0]}});
    const uint8_t pixels[2 * 2 * 4] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 1, 2, 3, 0};
    gamedata::WriteTxtr(writer, {{1, 2, 16, 16, 0, false, {1, 2, 3, 4, 5}},
                                 {0, 0, 8, 8, 1, true, {}},
                                 {0, 1, 2, 2, 0, false, gamedata::EncodeQoif(pixels, 2, 2)}});
    gamedata::WriteFeat(writer, {"a", "b"});
    gamedata::WriteStrg(writer, {"one", "two"});
    gamedata::WriteObjt(writer, SeedObjects(), version);
    WriteCompiledGame(writer, version);
    gamedata::WriteSprt(writer, SeedSprites());
    gamedata::WriteBgnd(writer, SeedBackgrounds(places[0]));
    gamedata::WritePath(writer, SeedPaths());
    gamedata::WriteRoom(writer, SeedRooms());
    gamedata::WriteTags(writer, {"enemy", "boss"}, {{1, 3, {"enemy", "boss"}}, {2, 0, {"boss", ""}}});
    // Texture groups (one of page files, one of the game data's pages) and effect descriptions.
    gamedata::TextureGroupRecord files{"sprites", "gfx/", ".zvtex", 1, {0, 2}, {0}, {}, {}, {0}};
    gamedata::TextureGroupRecord inside{"__ZV__internal", "", ".zvtex", 0, {1}, {}, {}, {}, {}};
    gamedata::WriteTgin(writer, {files, inside});
    gamedata::WriteFeds(
        writer, {{"_filter_tint", kEffectJson}, {"_effect_wave", R"({"name":"wave","type":"effect"})"}});
    writer.RawChunk("NINE", {1, 0, 0, 0});
    return writer.Finish();
}

// Shaders: a plain entry, an empty slot and a versioned entry with blobs and extra references.
std::vector<uint8_t> ShaderGame() {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.displayName = "Shaders";
    header.roomOrder = {0};
    gamedata::WriteGen8(writer, header);
    gamedata::ShaderRecord plain;
    plain.name = "sh_plain";
    plain.vertex = "attribute vec3 in_Position;\nvoid main() { gl_Position = vec4(in_Position, 1.0); }\n";
    plain.fragment = "void main() { gl_FragColor = vec4(1.0); }\n";
    plain.attributes = {"in_Position"};
    gamedata::ShaderRecord versioned = plain;
    versioned.name = "sh_versioned";
    versioned.version = 2;
    versioned.blobs = {{1, 2, 3, 4}, {5}};
    gamedata::WriteShdr(writer, {plain, std::nullopt, versioned});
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

gamedata::GameDataWriter& WithHeader(gamedata::GameDataWriter& writer, uint8_t version = 14) {
    gamedata::Gen8Header header;
    header.version = version;
    header.roomOrder = {0};
    gamedata::WriteGen8(writer, header);
    return writer;
}

// Timelines (one slot empty), curves of the three kinds, and sequences with tracks of every kind,
// tags, owned and embedded curves, broadcast messages, bindings and moments.
std::vector<uint8_t> TimedGame() {
    gamedata::GameDataWriter writer;
    WithHeader(writer, 15);
    gamedata::WriteTmln(writer, {gamedata::TimelineRecord{"tl_a", {{0, 0}, {10, std::nullopt}, {30, 1}}},
                                 std::nullopt, gamedata::TimelineRecord{std::nullopt, {}}});
    gamedata::CurveRecord curve{"ac_ease",
                                {{"x", 0, 16, {{0, 0}, {1, 1}}},
                                 {"y", 1, 4, {{0, 0}, {0.5f, 2}, {1, 1}}},
                                 {std::nullopt, 2, 2, {{0, 0, 0, 0, 0.2f, 0.5f}, {1, 1, -0.2f, 0, 0, 0}}}}};
    gamedata::WriteAcrv(writer, {curve, curve});

    using gamedata::SequenceKey;
    using gamedata::SequenceTrack;
    auto track = [](int32_t type, std::vector<SequenceKey> keys) {
        SequenceTrack t;
        t.type = type;
        t.name = "t" + std::to_string(type);
        for (size_t i = 0; i < keys.size(); ++i)
            t.keyframes.push_back({static_cast<float>(i * 4), 2.0f, i % 2 == 1, false, {keys[i]}});
        return t;
    };
    SequenceKey plain, curved, text, message, moment;
    plain.index = 1;
    curved.channel = 1;
    curved.value = 3;
    curved.embeddedCurve = gamedata::CurveRecord{std::nullopt, curve.channels};
    text.text = "words";
    message.messages = {"hello", std::nullopt};
    moment.moment = "vql_Script_a";
    SequenceTrack real = track(gamedata::kRealTrack, {plain, curved});
    real.interpolation = 1;
    real.builtinName = 14;
    real.curves = {curve};
    SequenceTrack linked = track(gamedata::kRealTrack, {plain});
    linked.tags = {{0, 1}, {1, 0}, {2, 0}};
    SequenceTrack graphic = track(gamedata::kGraphicTrack, {plain, plain});
    graphic.subTracks = {real, track(gamedata::kColourTrack, {curved})};
    SequenceTrack clip = track(gamedata::kClipMaskTrack, {});
    clip.subTracks = {track(gamedata::kClipMaskMaskTrack, {}), track(gamedata::kClipMaskSubjectTrack, {})};
    SequenceTrack group = track(gamedata::kGroupTrack, {});
    group.subTracks = {clip, track(gamedata::kSequenceTrack, {plain}), track(gamedata::kTextTrack, {text}),
                       track(gamedata::kStringTrack, {text}), track(gamedata::kBoolTrack, {plain})};
    gamedata::SequenceRecord sequence;
    sequence.name = "seq_all";
    sequence.loopMode = 1;
    sequence.length = 20;
    sequence.tracks = {graphic,
                       linked,
                       group,
                       track(gamedata::kAudioTrack, {plain}),
                       track(gamedata::kInstanceTrack, {plain}),
                       track(gamedata::kSpriteFramesTrack, {plain})};
    sequence.messages = {{5, 0, false, false, {message}}};
    sequence.moments = {{19.99999f, 0, false, false, {moment}}};
    sequence.bindings = {{0, "vql_Script_a"}, {-1, ""}};
    gamedata::WriteSeqn(writer, {sequence, std::nullopt, gamedata::SequenceRecord{}});
    return writer.Finish();
}

// A chain 250 deep under a root with Create and Step, every tenth link with a Step of its own and
// every link an Other event of its own subtype; a watcher collides with the root.
std::vector<uint8_t> DeepChain() {
    std::vector<gamedata::ObjectRecord> objects = gamedata::ParentChain(250, {}, 8);
    objects[0].events = {{0, 0, 1}, {3, 0, 2}};
    for (uint32_t i = 1; i < objects.size(); ++i) {
        objects[i].events = {{7, static_cast<int32_t>(i), 4}};
        if (i % 10 == 0) objects[i].events.push_back({3, 0, 3});
    }
    gamedata::ObjectRecord watcher;
    watcher.events = {{4, 0, 5}};
    objects.push_back(watcher);
    gamedata::GameDataWriter writer;
    gamedata::WriteObjt(WithHeader(writer), objects, 14);
    return writer.Finish();
}

std::vector<uint8_t> AliasedObjects(const gamedata::AliasedObjects& shape) {
    gamedata::GameDataWriter writer;
    gamedata::WriteAliasedObjt(WithHeader(writer), shape, 14);
    return writer.Finish();
}

// Feature names, all one text of 16 KB.
std::vector<uint8_t> AliasedTexts() {
    gamedata::GameDataWriter writer;
    gamedata::Ref text = writer.String(std::string(16 << 10, 't'));
    gamedata::WriteOffsetList(WithHeader(writer), "FEAT", std::vector<gamedata::Ref>(8000, text));
    return writer.Finish();
}

// An older code entry listed again in a second code chunk, and a texture-page item listed twice.
std::vector<uint8_t> RewrittenTwice() {
    gamedata::GameDataWriter writer;
    WithHeader(writer, 13);
    gamedata::CodeChunk code =
        gamedata::WriteCode(writer, {{"vql_Script_a", {0x10000000u, 0x40000000u, 7}}}, 13);
    gamedata::WriteOffsetList(writer, "CODE", {code.blob->At(code.starts[0] - 8)});
    std::vector<gamedata::Ref> items = gamedata::WriteTpag(writer, {{}, {}});
    gamedata::WriteOffsetList(writer, "TPAG", {items[0], items[1], items[0]});
    gamedata::WriteTxtr(writer, {{0, 0, 4, 4, 0, false, {1, 2, 3, 4}}});
    return writer.Finish();
}

std::vector<uint8_t> RepeatedChunks() {
    gamedata::GameDataWriter writer;
    writer.KeepInsertionOrder();
    WithHeader(writer);
    for (int i = 0; i < 500; ++i) writer.RawChunk("PADS", {});
    for (int i = 0; i < 100; ++i) writer.RawChunk("NINE", {1, 2, 3, 4});
    return writer.Finish();
}

// The saved form of three globals (a number, a string and an array of a number), then a
// declared-flag table of four entries, little-endian as a game-state save holds it.
std::vector<uint8_t> SavedGlobals() {
    std::vector<uint8_t> bytes;
    auto word = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto number = [&](double value) {
        uint64_t bits = 0;
        memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    };
    word(3);
    word(0);  // a number
    number(2.5);
    word(1);  // a string
    for (char c : std::string("doom")) bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
    word(2);  // an array of one number
    word(1);
    word(0);
    number(7);
    word(4);  // the declared flags
    for (uint32_t flag : {0u, 1u, 0u, 1u}) word(flag);
    return bytes;
}

// The camera block of a save: two slots, camera 1 present with identity matrices, a 320 x 240
// view and no scripts.
std::vector<uint8_t> SavedCameras() {
    std::vector<uint8_t> bytes;
    auto word = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto real = [&](float value) {
        uint32_t bits = 0;
        memcpy(&bits, &value, sizeof bits);
        word(bits);
    };
    word(2);
    word(0);
    word(1);
    word(1);  // the id
    for (int m = 0; m < 6; ++m)
        for (int i = 0; i < 16; ++i) real(i % 5 == 0 ? 1.0f : 0.0f);
    for (float f : {0.0f, 0.0f, 320.0f, 240.0f, -1.0f, -1.0f, 32.0f, 32.0f, 0.0f}) real(f);
    word(static_cast<uint32_t>(-1));  // the target
    for (int i = 0; i < 3; ++i) word(static_cast<uint32_t>(-1));
    word(1);
    word(0);
    return bytes;
}

// Sounds of every kind in two groups, and the audio data: a WAV image and an Ogg stream when
// oggenc made one.
std::vector<uint8_t> AudioGame(const std::vector<uint8_t>& ogg) {
    gamedata::GameDataWriter writer;
    gamedata::GameOptions options;
    options.Set(gamedata::kOptionNewAudio);
    gamedata::WriteOptn(writer, options);
    std::vector<std::optional<gamedata::SoundRecord>> sounds;
    for (int32_t kind : {0, 50, 100, 102, 103}) {
        gamedata::SoundRecord sound;
        sound.name = "snd_" + std::to_string(kind);
        sound.kind = kind;
        sound.fileName = sound.name + ".ogg";
        sound.audioIndex = kind >= 102 ? 1 : 0;
        sound.group = kind == 50 ? 1 : 0;
        sounds.push_back(sound);
    }
    sounds.push_back(std::nullopt);
    gamedata::WriteSond(writer, sounds);
    gamedata::WriteAgrp(writer, {"audiogroup_default", "music"});
    std::vector<uint8_t> wav = gamedata::WavImage(2, 16, 22050, std::vector<uint8_t>(64, 0x10));
    gamedata::WriteAudo(writer, {wav, ogg.empty() ? wav : ogg, std::nullopt});
    return writer.Finish();
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

// Extension packages: files with functions of every argument kind, options of every kind, an
// empty slot.
std::vector<uint8_t> Extensions() {
    gamedata::GameDataWriter writer;
    gamedata::ExtensionPackageRecord package;
    package.folder = "ext";
    package.name = "Pkg";
    package.className = "Pkg";
    gamedata::ExtensionFileRecord file;
    file.fileName = "libpkg.so";
    file.initFunction = "pkg_init";
    file.finalFunction = "pkg_final";
    file.functions = {{"pkg_add", 0, 12, 2, "add", {2, 2}}, {"pkg_text", 1, 1, 1, "text", {1, 2, 1}}};
    package.files = {file};
    package.options = {{"speed", "0.1", 1}, {"on", "True", 0}, {"title", "Hello", 2}};
    gamedata::WriteExtn(writer, {package, std::nullopt, package});
    return writer.Finish();
}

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
    Save(folder, "zeros", std::vector<uint8_t>(4096, 0));
    Save(folder, "deep_chain", DeepChain());
    Save(folder, "aliased_objects", AliasedObjects({2000, 1000, 1000, 0}));
    Save(folder, "aliased_records", AliasedObjects({600, 8, 4, 16}));
    Save(folder, "aliased_texts", AliasedTexts());
    Save(folder, "rewritten_twice", RewrittenTwice());
    Save(folder, "repeated_chunks", RepeatedChunks());
    Save(folder, "saved_globals", SavedGlobals());
    Save(folder, "saved_cameras", SavedCameras());
    Save(folder, "shader_game", ShaderGame());
    Save(folder, "timed_game", TimedGame());
    // The WAV reader and the Ogg decoder read the input as it stands, too.
    std::vector<uint8_t> samples;
    for (int i = 0; i < 2000; ++i) samples.push_back(static_cast<uint8_t>((i * 37) & 0xFF));
    Save(folder, "wav_image", gamedata::WavImage(1, 16, 8000, samples));
    Save(folder, "wav.wav", gamedata::WavImage(1, 16, 8000, samples));
    std::vector<uint8_t> ogg;
    if (std::system(
            ("oggenc -Q -o '" + folder + "/tone.ogg' '" + folder + "/wav.wav' 2>/dev/null").c_str()) == 0)
        ogg = ReadAll(folder + "/tone.ogg");
    Save(folder, "audio_game", AudioGame(ogg));
    Save(folder, "extensions", Extensions());
    return 0;
}
