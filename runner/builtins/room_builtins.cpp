// The room and game builtins: argument conversion around the room and game requests, the
// game-state save and load, the compatibility stubs and the geometry tests.
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/object/geometry.h"
#include "runner/object/room_commands.h"
#include "runner/object/room_order.h"
#include "runner/platform/timing.h"

void F_RoomGoto(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_GotoRoom(ZVGetInt32(args, 0), 0);
}

void F_RoomGotoPrevious(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVVQL_room_goto_previous();
}

void F_RoomGotoNext(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVVQL_room_goto_next();
}

void F_RoomRestart(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVVQL_room_restart();
}

void F_RoomPrevious(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t room = ZVGetInt32(args, 0);
    SetNumber(result, Room_Exists(room) ? Room_Previous(room) : -1);
}

void F_RoomNext(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t room = ZVGetInt32(args, 0);
    SetNumber(result, Room_Exists(room) ? Room_Next(room) : -1);
}

void F_GameEnd(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ZVVQL_game_end(argc, args);
}

void F_GameRestart(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVVQL_game_restart();
}

void F_GameLoad(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_LoadGame(ZVGetString(args, 0));
}

void F_GameSave(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_SaveGame(ZVGetString(args, 0));
}

void F_GameSaveBuffer(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_SaveGame(ZVGetInt32(args, 0));
}

void F_GameLoadBuffer(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_LoadGame(ZVGetInt32(args, 0));
}

// Room transitions are not drawn: the definitions are kept for old games' sake and answer -1.
void F_TransitionDefine(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, -1);
}

void F_TransitionExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, -1);
}

void F_Sleep(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double milliseconds = ZVGetReal(args, 0);
    Timing_Sleep(ZVTruncToInt64(milliseconds * 1000.0), false);
}

void F_SchedulerResolutionSet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

void F_SchedulerResolutionGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, -1);
}

void F_PointInRectangle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Point_In_Rectangle(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                                         ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5))
                          ? 1
                          : 0);
}

void F_PointInTriangle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float v[8];
    for (int i = 0; i < 8; ++i) v[i] = ZVGetFloat(args, i);
    SetNumber(result, Point_In_Triangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]) ? 1 : 0);
}

void F_PointInCircle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Point_In_Circle(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                                      ZVGetFloat(args, 3), ZVGetFloat(args, 4))
                          ? 1
                          : 0);
}

void F_RectangleInRectangle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float v[8];
    for (int i = 0; i < 8; ++i) v[i] = ZVGetFloat(args, i);
    SetNumber(result, Rectangle_In_Rectangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
}

void F_RectangleInTriangle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float v[10];
    for (int i = 0; i < 10; ++i) v[i] = ZVGetFloat(args, i);
    SetNumber(result, Rectangle_In_Triangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]));
}

void F_RectangleInCircle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float v[7];
    for (int i = 0; i < 7; ++i) v[i] = ZVGetFloat(args, i);
    SetNumber(result, Rectangle_In_Circle(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
}

// The table of rooms, the game and the geometry tests, in its place in game_functions.cpp's group.
void RegisterRoomFunctions() {
    Function_Add("room_goto", F_RoomGoto, 1, false);
    Function_Add("room_goto_previous", F_RoomGotoPrevious, 0, false);
    Function_Add("room_goto_next", F_RoomGotoNext, 0, false);
    Function_Add("room_previous", F_RoomPrevious, 1, false);
    Function_Add("room_next", F_RoomNext, 1, false);
    Function_Add("room_restart", F_RoomRestart, 0, false);
    Function_Add("game_end", F_GameEnd, -1, false);
    Function_Add("game_restart", F_GameRestart, 0, false);
    Function_Add("game_load", F_GameLoad, 1, false);
    Function_Add("game_save", F_GameSave, 1, false);
    Function_Add("game_save_buffer", F_GameSaveBuffer, 1, false);
    Function_Add("game_load_buffer", F_GameLoadBuffer, 1, false);
    Function_Add("transition_define", F_TransitionDefine, 2, false);
    Function_Add("transition_exists", F_TransitionExists, 1, false);
    Function_Add("sleep", F_Sleep, 1, false);
    Function_Add("scheduler_resolution_set", F_SchedulerResolutionSet, 1, false);
    Function_Add("scheduler_resolution_get", F_SchedulerResolutionGet, 0, false);
    Function_Add("point_in_rectangle", F_PointInRectangle, 6, false);
    Function_Add("point_in_triangle", F_PointInTriangle, 8, false);
    Function_Add("point_in_circle", F_PointInCircle, 5, false);
    Function_Add("rectangle_in_rectangle", F_RectangleInRectangle, 8, false);
    Function_Add("rectangle_in_triangle", F_RectangleInTriangle, 10, false);
    Function_Add("rectangle_in_circle", F_RectangleInCircle, 7, false);
}
