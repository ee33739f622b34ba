// Stand-ins for the game subsystems that the start-up calls and that are not built yet; each is
// marked "Minimal form" where it is defined and keeps to what the start-up relies on.
#pragma once

#include "game/game.h"
#include "game/standins/standins_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_standins)

// window_set_cursor(cursor), skipped while the window builtins are not registered.
void Standin_WindowSetCursor(ZVObjectBase* self, ZVObjectBase* other, int32_t cursor);

// gamepad_is_connected(slot), false while the gamepad builtins are not registered.
bool Standin_GamepadIsConnected(ZVObjectBase* self, ZVObjectBase* other, int32_t slot);
