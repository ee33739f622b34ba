// The room and game builtins: argument conversion around the room and game requests.
#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/object/room_commands.h"
#include "runner/object/room_order.h"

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
