/*
 * Plays a small game from two matching halves: compiled event functions, and a game file built in
 * memory whose records refer to those functions by code index. Start registers the functions,
 * loads the file, sets the globals and starts the room, whose single controller then defines the
 * players and inputs and either creates a rollback game or makes the crowd. The globals have to be
 * set before the room starts, because the controller's Create event reads them. Stop takes it all
 * down again, but the bullet counts live outside the game and carry on from one run to the next.
 */
#include "tests/rollback_peer/runner_game.h"

#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/interface/zorvo.h"
#include "runner/platform/console.h"
#include "runner/run/runner_startup.h"
#include "tests/support/load_game_file.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"

// clang-format off
#define PEER_GLOBALS(V) V(sync_test) V(use_clock) V(crowd)
// Holds instance variables and struct members alike: speed and shots, for example, are used here
// only as keys of stats and info.
#define PEER_VARIABLES(V) V(x) V(y) V(id) V(player_id) V(player_local) V(hp) V(label) V(items) V(stats) V(speed) V(shots) \
    V(greet) V(owner) V(life) V(pace) V(left) V(right) V(up) V(down) V(fire) V(fire_pressed) \
    V(rollback_event_param) V(first_start) V(n1) V(n2) V(n3) V(n4) V(n5) V(n6) V(counter) V(list) V(info)
#define PEER_BUILTINS(F) F(rollback_define_player) F(rollback_define_input) F(rollback_create_game) \
    F(rollback_get_input) F(instance_create_layer) F(instance_destroy) F(irandom) F(get_timer) F(string) \
    F(array_push)
// A function listed here gets the constant in zv_game_code that WriteGame puts into the object and
// script records.
#define PEER_CODE(S, E) S(player_greet) S(crowd_create) E(oController_Create_0) E(oController_Other_77) \
    E(oPlayer_Create_0) E(oPlayer_Step_0) E(oBullet_Create_0) E(oBullet_Step_0) E(oBullet_CleanUp_0) \
    E(oCrowd_Create_0) E(oCrowd_Step_0)
// clang-format on
ZV_GAME_DECLARE(PEER_GLOBALS, PEER_VARIABLES, PEER_BUILTINS, PEER_CODE)
ZV_GAME_DEFINE(PEER_GLOBALS, PEER_VARIABLES, PEER_BUILTINS, PEER_CODE, PeerGameEntry)

namespace {

// These values are used both as object arguments to the builtins and as indices into the records
// in WriteGame, so the two must keep the same order.
enum : int32_t { OBJ_CONTROLLER, OBJ_PLAYER, OBJ_BULLET, OBJ_CROWD };
// Plain C++ state that the game's own variables know nothing of, so a frame simulated again adds
// to it again.
runner_game::BulletCount g_bullets;
ZVLiteral L_Instances("Instances");
ZVLiteral L_p("p");
ZVLiteral L_walker("walker");

}  // namespace

//> function player_greet(value) {
//>     return value - 1 + stats.shots mod 2;
//> }
ZVRValue& vql_Script_player_greet(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    // The remainder binds tighter than the sum: 100 with no shots gives 99, and 100 with one shot
    // gives 100 - 1 + 1 = 100. So hp falls by one a frame while the shot count is even and stands
    // still while it is odd.
    result = arg[0] - 1 + ZVAt(VAR(stats), g_VAR_shots) % 2;
    return result;
}

//> rollback_define_player(oPlayer, "Instances");
//> rollback_define_input({left: vk_left, right: vk_right, up: [vk_up, ord("W")], down: vk_down,
//>                        fire: vk_space});
//> if (global.sync_test) rollback_create_game(2); else crowd_create();
void vql_Object_oController_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(rollback_define_player, OBJ_PLAYER, L_Instances);
    // The names given here are the ones oPlayer's Step reads back from rollback_get_input. An
    // array binds several keys to one name, here the up arrow and W.
    FUNC(rollback_define_input, ZVStruct({{g_VAR_left, runner_game::kKeyLeft},
                                          {g_VAR_right, runner_game::kKeyRight},
                                          {g_VAR_up, ZVArray({runner_game::kKeyUp, 'W'})},
                                          {g_VAR_down, runner_game::kKeyDown},
                                          {g_VAR_fire, runner_game::kKeyFire}}));
    // In a sync test no walkers are made here; that waits for the event with first_start set,
    // below.
    if (GVAR(sync_test)) {
        FUNC(rollback_create_game, 2);
    } else {
        CALL(crowd_create);
    }
}

//> if (rollback_event_param.first_start) crowd_create();
void vql_Object_oController_Other_77(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Testing first_start keeps a later run of this event from making a second crowd.
    if (ZVAt(VAR(rollback_event_param), g_VAR_first_start)) CALL(crowd_create);
}

//> function crowd_create() {
//>     repeat (global.crowd) instance_create_layer(0, 0, "Instances", oCrowd);
//> }
ZVRValue& vql_Script_crowd_create(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    // A crowd of zero or less makes no walkers.
    for (int32_t i = 0; i < ZVInt(GVAR(crowd)); ++i)
        FUNC(instance_create_layer, 0, 0, L_Instances, OBJ_CROWD);
    return result;
}

//> player_local = false;  // what only this peer sees stays out of the state the peers share
//> hp = 100;
//> label = "p" + string(player_id);
//> items = [1, 2, 3];
//> stats = {speed: 2, shots: 0};
//> greet = method(self, player_greet);
void vql_Object_oPlayer_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(player_local) = false;
    VAR(hp) = 100;
    // player_id is not assigned by the game's code, so it must be in place before Create runs;
    // player 0 becomes "p0".
    VAR(label) = L_p + FUNC(string, VAR(player_id));
    VAR(items) = ZVArray({1, 2, 3});
    VAR(stats) = ZVStruct({{g_VAR_speed, 2}, {g_VAR_shots, 0}});
    // Binding to self is what lets player_greet find this player's stats when it reads the
    // variable by name.
    VAR(greet) = ZVMethod(self, vql_Script_player_greet);
}

//> var input = rollback_get_input();
//> x += (input.right - input.left) * stats.speed;
//> y += (input.down - input.up) * stats.speed;
//> if (input.fire_pressed) {
//>     var bullet = instance_create_layer(x, y, "Instances", oBullet);
//>     bullet.owner = id;
//>     bullet.pace = stats.speed + irandom(3);
//>     stats.shots += 1;
//>     array_push(items, stats.shots);
//> }
//> hp = greet(hp);
//> if (global.use_clock) x += get_timer();
void vql_Object_oPlayer_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue input = FUNC(rollback_get_input);
    // Opposite keys cancel out; with speed 2, right alone moves x by 2 a frame.
    VAR(x) += (ZVAt(input, g_VAR_right) - ZVAt(input, g_VAR_left)) * ZVAt(VAR(stats), g_VAR_speed);
    VAR(y) += (ZVAt(input, g_VAR_down) - ZVAt(input, g_VAR_up)) * ZVAt(VAR(stats), g_VAR_speed);
    if (ZVAt(input, g_VAR_fire_pressed)) {
        // The bullet's own Create sets only life, so owner and pace must be filled in here before
        // its Step first adds pace to x.
        ZVRValue bullet = FUNC(instance_create_layer, VAR(x), VAR(y), L_Instances, OBJ_BULLET);
        ZVAt(bullet, g_VAR_owner) = VAR(id);
        // irandom includes its bound, so with speed 2 the pace lies between 2 and 5.
        ZVAt(bullet, g_VAR_pace) = ZVAt(VAR(stats), g_VAR_speed) + FUNC(irandom, 3);
        ZVAt(VAR(stats), g_VAR_shots) += 1;
        // Comes after the increment, so the first shot turns items into [1, 2, 3, 1]; the array
        // grows with each shot.
        FUNC(array_push, VAR(items), ZVAt(VAR(stats), g_VAR_shots));
    }
    // Runs after the firing block, so a shot in this frame already counts in the parity that
    // player_greet uses.
    VAR(hp) = ZVCall(self, other, VAR(greet), VAR(hp));
    // The clock reads differently when a frame is simulated again, so x no longer comes out the
    // same.
    if (GVAR(use_clock)) VAR(x) += FUNC(get_timer);
}

//> life = 20;
void vql_Object_oBullet_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(life) = 20;
    ++g_bullets.made;
}

//> n1 = 1; n2 = 2; n3 = 3; n4 = 4; n5 = 5; n6 = 6; counter = 0;
//> label = "walker";
//> list = [1, 2, 3];
//> info = {speed: 2, shots: 0};
void vql_Object_oCrowd_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(n1) = 1;
    VAR(n2) = 2;
    VAR(n3) = 3;
    VAR(n4) = 4;
    VAR(n5) = 5;
    VAR(n6) = 6;
    VAR(counter) = 0;
    VAR(label) = L_walker;
    VAR(list) = ZVArray({1, 2, 3});
    VAR(info) = ZVStruct({{g_VAR_speed, 2}, {g_VAR_shots, 0}});
}

//> x += info.speed;
//> counter += 1;
//> info.shots += irandom(1);
void vql_Object_oCrowd_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(x) += ZVAt(VAR(info), g_VAR_speed);
    VAR(counter) += 1;
    // Adds 0 or 1 at random, so a frame simulated again matches only if the random state goes back
    // with it.
    ZVAt(VAR(info), g_VAR_shots) += FUNC(irandom, 1);
}

// Clean Up: the peer program counts the bullets that went (not part of the game's script).
void vql_Object_oBullet_CleanUp_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ++g_bullets.cleanedUp;
}

//> x += pace;
//> life -= 1;
//> if (life <= 0) instance_destroy();
void vql_Object_oBullet_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(x) += VAR(pace);
    VAR(life) -= 1;
    // Tested after the move and the countdown, so a bullet moves 20 times in all; at pace 2 it
    // covers 40 before it goes.
    if (VAR(life) <= 0) FUNC(instance_destroy);
}

namespace runner_game {

namespace {

gamedata::ObjectEvent Event(int32_t type, int32_t subtype, int32_t code) {
    return {type, subtype, code};
}

}  // namespace

std::vector<uint8_t> WriteGame() {
    namespace code = zv_game_code;
    constexpr int32_t kCount = code::kCount;
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    // The same version goes to WriteCode and WriteObjt, so that their layouts agree with the
    // header.
    header.version = gamedata::kVersion15Layouts;
    header.generation = 2;  // the new runtime: instances on layers
    header.roomOrder = {0};
    header.maxInstanceId = 100001;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        entries[static_cast<size_t>(i)].name = zv_game_tables::g_Code[i].pName;
        // The behaviour is in the compiled functions, so each entry carries the same minimal
        // bytecode; what matters is that entry i has the name of g_Code[i].
        entries[static_cast<size_t>(i)].bytecode = {gamedata::kPushInstruction, 0};
    }
    gamedata::WriteCode(writer, entries, header.version);
    gamedata::WriteScpt(writer,
                        {{"vql_Script_player_greet", static_cast<uint32_t>(code::vql_Script_player_greet)}});

    std::vector<gamedata::ObjectRecord> objects(4);
    objects[OBJ_CONTROLLER].name = "oController";
    objects[OBJ_CONTROLLER].events = {Event(0, 0, code::vql_Object_oController_Create_0),
                                      Event(7, 77, code::vql_Object_oController_Other_77)};
    objects[OBJ_PLAYER].name = "oPlayer";
    // The controller is left unmanaged: it keeps no variables of its own that frames change.
    objects[OBJ_PLAYER].managed = true;
    objects[OBJ_PLAYER].events = {Event(0, 0, code::vql_Object_oPlayer_Create_0),
                                  Event(3, 0, code::vql_Object_oPlayer_Step_0)};
    objects[OBJ_BULLET].name = "oBullet";
    objects[OBJ_BULLET].managed = true;
    objects[OBJ_BULLET].events = {Event(0, 0, code::vql_Object_oBullet_Create_0),
                                  Event(3, 0, code::vql_Object_oBullet_Step_0),
                                  Event(12, 0, code::vql_Object_oBullet_CleanUp_0)};
    objects[OBJ_CROWD].name = "oCrowd";
    objects[OBJ_CROWD].managed = true;
    objects[OBJ_CROWD].events = {Event(0, 0, code::vql_Object_oCrowd_Create_0),
                                 Event(3, 0, code::vql_Object_oCrowd_Step_0)};
    gamedata::WriteObjt(writer, objects, header.version);

    gamedata::RoomRecord arena;
    arena.name = "rArena";
    arena.speed = 60;
    arena.instances = {{0, 0, OBJ_CONTROLLER, 100001}};
    gamedata::RoomLayer layer;
    // Must match the text of L_Instances, the layer name given when players, bullets and walkers
    // are set up.
    layer.name = "Instances";
    layer.id = 1;
    // The controller's id appears in the room's instance list, here and as maxInstanceId in the
    // header; change them together.
    layer.instances = {100001};
    arena.layers = {layer};
    gamedata::WriteRoom(writer, {arena});
    return writer.Finish();
}

std::string Start(const std::string& folder, const Settings& settings) {
    SetInitLLVM(PeerGameEntry);
    g_RunnerState.newRoom = ROOM_NONE;
    g_RunnerState.running = false;
    // Each failure returns at once and undoes nothing; freeing is left to Stop.
    if (!RunnerLoadGameFile(folder, WriteGame())) return std::string("load: ") + GameData_Error();
    if (!PrepareGame()) return "prepare";
    ZVSetGlobal(g_VAR_sync_test, settings.syncTest);
    ZVSetGlobal(g_VAR_use_clock, settings.clock);
    ZVSetGlobal(g_VAR_crowd, settings.crowd);
    if (!Run_Start()) return "start";
    return "";
}

BulletCount Bullets() {
    return g_bullets;
}

void Stop() {
    if (g_RunnerState.running || g_RunnerState.runRoom != nullptr) Run_EndGame();
    // Instances and garbage go first, while the classes, code entries and object lists they depend
    // on still exist.
    FreeAllObjects();
    DoFullGC();
    ResetGC();
    EndGCThread();
    Room_Free();
    FINALIZE_Instance_Class();
    Code_FreeEntries();
    FINALIZE_Object_Lists();
    FINALIZE_Runner_Form();
    ZVFree(g_GamePaths.gameName);
    // Cleared so that no later code finds a pointer to freed memory.
    g_GamePaths.gameName = nullptr;
    SetInitLLVM(nullptr);
}

}  // namespace runner_game
