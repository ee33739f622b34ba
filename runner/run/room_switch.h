// Starting, ending and switching rooms, and applying the room change a frame requested.
#pragma once

#include <cstdint>

struct RoomSwitchState {
    // Set once the first room has finished starting.
    bool gameStarted = false;
};
extern RoomSwitchState g_RoomSwitch;

// Makes the room of that index current and runs its start: on a first visit its instances are
// created (PreCreate, pre-creation code, Create, creation code each), then Game Start (at game
// start), the room's creation code (first visit) and Room Start.
void StartRoom(int32_t index, bool gameStart);
// Ends the current room: Room End (and Game End at game end); persistent instances are carried,
// a persistent room is kept, any other room is destroyed.
void EndRoom(bool gameEnd);
void SwitchRoom(int32_t index);
// Applies New_Room after a frame's step; true when the game ends.
bool DoAStep_CheckRoomChange();
