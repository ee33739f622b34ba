/*
 * Builds small game files in memory with the gamedata writer and runs them through the runner's
 * own start-up. The three room writers share WriteAssets for the page, sprites, objects and code,
 * so object indices mean the same in every game; each then adds its rooms and finishes the file.
 * StartFile installs the game code, then loads, prepares and starts, and answers with a text at
 * the first stage that fails. Stop unloads the game and resets the globals that starting it
 * touched. That state belongs to the whole runner, so one game has to be stopped before another is
 * started.
 */
#include "tests/support/scene_game.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runner/core/code_entry.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/interface/zorvo.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_start.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"
#include "tests/support/load_game_file.h"
#include "tests/support/recording_console.h"
#include "tools/gamedata_writer/background_chunk.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace scene_game {

namespace {

void Text_Draw(ZVObjectBase*, ZVObjectBase*) {
    GR_Text_Draw(300, 200, "HI", -1, -1);
}

// WriteAssets takes the name of its code entry from this table, so the game file and the compiled
// function cannot drift apart.
SZVCodeFunc g_functions[] = {
    {"vql_Object_oText_Draw_0", Text_Draw},
};

// The count must match the number of entries in g_functions and has to be raised together with the
// table.
void SceneInitLLVM(SLLVMVars* vars) {
    vars->nZVCode = 1;
    vars->pVQLFuncs = g_functions;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

// These are positions in the object list of WriteAssets, and the rooms name their objects by them,
// so the order here fixes the order there.
enum : int32_t { OBJ_RED, OBJ_GREEN, OBJ_TEXT };

}  // namespace

namespace {

// Everything but the rooms, which come in the order of their indices.
void WriteAssets(gamedata::GameDataWriter& writer, int32_t rooms = 1) {
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    header.generation = 2;  // the new runtime: backgrounds carry their tilesets
    // The order has to name exactly the rooms the caller writes afterwards: three rooms give 0, 1,
    // 2.
    header.roomOrder.clear();
    for (int32_t room = 0; room < rooms; ++room) header.roomOrder.push_back(room);
    // Room instances are numbered from 100001, so the ids stay within this limit for up to 100000
    // of them.
    header.maxInstanceId = 200000;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(1);
    entries[0].name = g_functions[0].pName;
    entries[0].bytecode = {gamedata::kPushInstruction, 0};
    gamedata::WriteCode(writer, entries, header.version);
    // The tileset is the whole strip: four 8 x 8 image tiles in one row.
    const uint8_t squares[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    std::vector<uint8_t> rgba;
    // Pixels go in row by row, and x / 8 picks the square: x = 17 gives 2, the blue one.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            rgba.insert(rgba.end(), {squares[x / 8][0], squares[x / 8][1], squares[x / 8][2], 255});
    // Items 0 and 1 cut the red and green squares out for the sprites; item 2 is the whole strip,
    // for the tileset.
    std::vector<gamedata::Ref> items = gamedata::WriteTpag(writer, {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},
                                                                    {8, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},
                                                                    {0, 0, 32, 8, 0, 0, 32, 8, 32, 8, 0}});
    gamedata::WriteTxtr(writer, {{0, 0, 32, 8, 0, false, gamedata::EncodeQoif(rgba.data(), 32, 8)}});
    // Tile 1 shows image tile 2 (blue), tile 2 image tile 3 (yellow); tile count 3.
    gamedata::BackgroundRecord tileset;
    tileset.name = "tsSquares";
    tileset.pageItem = items[2];
    tileset.tileWidth = tileset.tileHeight = 8;
    tileset.columns = 4;
    tileset.framesPerTile = 1;
    // The frame table needs one entry for each tile and frame, here 3 x 1.
    tileset.tileCount = 3;
    tileset.frameTable = {0, 2, 3};
    gamedata::WriteBgnd(writer, {tileset});
    std::vector<gamedata::SpriteRecord> sprites(2);
    for (int i = 0; i < 2; ++i) {
        sprites[i].name = i == 0 ? "sRed" : "sGreen";
        sprites[i].width = sprites[i].height = 8;
        sprites[i].boxRight = sprites[i].boxBottom = 7;
        sprites[i].collisionKind = 0;
        sprites[i].frameItems = {items[i]};
    }
    gamedata::WriteSprt(writer, sprites);
    std::vector<gamedata::ObjectRecord> objects(3);
    objects[OBJ_RED].name = "oRed";
    objects[OBJ_RED].sprite = 0;
    objects[OBJ_GREEN].name = "oGreen";
    objects[OBJ_GREEN].sprite = 1;
    objects[OBJ_TEXT].name = "oText";
    objects[OBJ_TEXT].sprite = 1;  // has a sprite, but its Draw event draws instead
    objects[OBJ_TEXT].events = {{8, 0, 0}};
    gamedata::WriteObjt(writer, objects, header.version);
}

}  // namespace

// Each instance appears twice: in the room's list with its position and object, and by id in the
// layer that holds it. Red covers 100 to 107 on both axes and green 104 to 111, so they share a 4
// x 4 pixel corner that shows which layer is drawn in front.
std::vector<uint8_t> WriteGame(int32_t roomWidth, int32_t roomHeight) {
    gamedata::GameDataWriter writer;
    WriteAssets(writer);
    gamedata::RoomRecord room;
    room.name = "rScene";
    room.width = roomWidth;
    room.height = roomHeight;
    room.colour = kRoomColour;
    room.instances = {{100, 100, OBJ_RED, 100001}, {104, 104, OBJ_GREEN, 100002}, {0, 0, OBJ_TEXT, 100003}};
    gamedata::RoomLayer back;
    back.name = "Back";
    back.id = 1;
    back.depth = 0;
    back.instances = {100001};
    gamedata::RoomLayer top;
    top.name = "Top";
    top.id = 2;
    top.depth = -10;
    top.instances = {100002, 100003};
    gamedata::RoomLayer tiles;
    tiles.name = "Tiles";
    tiles.id = 3;
    tiles.type = 4;
    tiles.depth = 10;
    tiles.xoffset = kTilemapX;
    tiles.yoffset = kTilemapY;
    tiles.tileset = 0;
    // Width times height must equal the number of cells listed below, 6 x 1.
    tiles.tilemapWidth = 6;
    tiles.tilemapHeight = 1;
    tiles.tilemapCells = {kCellBlue,         kCellYellow,       kCellPastTable,
                          kCellFarPastTable, kCellEmptyRotated, kCellYellow | kMirrorFlipRotate};
    // The list is not sorted by depth (0, -10, 10), so a drawn frame also depends on the runner
    // ordering the layers by depth.
    room.layers = {back, top, tiles};
    gamedata::WriteRoom(writer, {room});
    return writer.Finish();
}

// At least one layer is needed, since the instances are dealt out by i % layers.
std::vector<uint8_t> WriteCrowdGame(int32_t instances, int32_t layers) {
    gamedata::GameDataWriter writer;
    WriteAssets(writer);
    gamedata::RoomRecord room;
    room.name = "rCrowd";
    room.colour = kRoomColour;
    room.layers.resize(static_cast<size_t>(layers));
    for (int32_t l = 0; l < layers; ++l) {
        gamedata::RoomLayer& layer = room.layers[static_cast<size_t>(l)];
        layer.name = "Layer" + std::to_string(l);
        layer.id = l + 1;
        // Layer 0 lies at depth 100 and each later one 10 nearer, so layer 10 is at 0 and those
        // after it are negative.
        layer.depth = 100 - 10 * l;
    }
    for (int32_t i = 0; i < instances; ++i) {
        int32_t id = 100001 + i;
        // The largest position is (629, 469), so an 8 x 8 sprite ends at (636, 476), inside the
        // room. Instance 20 lands at (110, 120) and is red. No position repeats within the first
        // 29610 instances.
        room.instances.push_back({(i * 37) % 630, (i * 53) % 470, i % 2 == 0 ? OBJ_RED : OBJ_GREEN, id});
        room.layers[static_cast<size_t>(i % layers)].instances.push_back(id);
    }
    gamedata::WriteRoom(writer, {room});
    return writer.Finish();
}

std::vector<uint8_t> WriteViewsGame() {
    gamedata::GameDataWriter writer;
    WriteAssets(writer, 3);
    gamedata::RoomView left, right;
    // The right view shares only the port size here; its smaller area is set below. 160 x 240
    // shown on 320 x 480 doubles everything, so the green sprite at (440, 260) appears at 320 + 40
    // x 2 = 400 across and 60 x 2 = 120 down.
    left.width = left.portWidth = right.portWidth = kViewPortWidth;
    left.height = left.portHeight = right.portHeight = kViewPortHeight;
    right.x = kRightViewX;
    right.y = kRightViewY;
    right.width = kRightViewWidth;
    right.height = kRightViewHeight;
    right.portX = kViewPortWidth;
    gamedata::RoomRecord views;
    views.name = "rTwoViews";
    views.colour = kRoomColour;
    views.flags |= 1;
    views.views = {left, right};
    views.instances = {{kRedInLeftView[0], kRedInLeftView[1], OBJ_RED, 100001},
                       {kGreenInRightView[0], kGreenInRightView[1], OBJ_GREEN, 100002}};
    gamedata::RoomLayer layer;
    layer.name = "Instances";
    layer.id = 1;
    layer.instances = {100001, 100002};
    views.layers = {layer};
    // The copy is taken once the first room is complete. Its instances are cleared from both the
    // room and the layer, or the layer would name ids the room does not have.
    gamedata::RoomRecord kept = views;
    kept.name = "rKept";
    kept.persistent = true;
    kept.instances.clear();
    kept.layers[0].instances.clear();
    gamedata::RoomRecord plain;
    plain.name = "rPlain";
    plain.colour = kRoomColour;
    // The order must follow ROOM_TWO_VIEWS, ROOM_KEPT and ROOM_PLAIN, and the count must be the 3
    // given to WriteAssets.
    gamedata::WriteRoom(writer, {views, kept, plain});
    return writer.Finish();
}

SceneGame::SceneGame() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array. On
    // failure the folder stays empty, which StartFile reports.
    char pattern[] = "/tmp/zv_scene_XXXXXX";
    if (mkdtemp(pattern) != nullptr) m_folder = pattern;
}

SceneGame::~SceneGame() {
    Stop();
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
}

std::string SceneGame::Start(int32_t roomWidth, int32_t roomHeight) {
    return StartFile(WriteGame(roomWidth, roomHeight));
}

std::string SceneGame::StartFile(const std::vector<uint8_t>& bytes, void (*initLLVM)(SLLVMVars*)) {
    if (m_folder.empty()) return "no folder";
    SetInitLLVM(initLLVM != nullptr ? initLLVM : SceneInitLLVM);
    g_RunnerState.newRoom = ROOM_NONE;
    g_RunnerState.running = false;
    // Set before loading, so that Stop also cleans up after a start that failed halfway.
    m_started = true;
    ConsoleRecording quiet;
    if (!RunnerLoadGameFile(m_folder, bytes)) return std::string("load: ") + GameData_Error();
    if (!PrepareGame()) return "prepare";
    if (!Run_Start()) return "start";
    return "";
}

// A second call does nothing, so a test may stop the game itself and leave the destructor to call
// this again.
void SceneGame::Stop() {
    if (!m_started) return;
    m_started = false;
    {
        ConsoleRecording quiet;
        RunnerUnloadGame();
    }
    ZVFree(g_GamePaths.gameName);
    g_GamePaths.gameName = nullptr;
    // Takes the test's function table out of use, so that a later load does not pick it up.
    SetInitLLVM(nullptr);
    g_RunnerState.newRoom = ROOM_NONE;
    g_RunnerState.running = false;
}

}  // namespace scene_game
