// The room data of the game file: the "ROOM" chunk and the header's room order and id limits,
// kept until the room table reads them.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_RoomChunk;
extern int32_t room_maxid;      // highest instance id the rooms use
extern int32_t room_maxtileid;  // highest tile id the rooms use
// The rooms in play order; the first is the first room.
extern int32_t* g_pRoomOrder;
extern int32_t g_RoomOrderCount;

// Forgets the room chunk (the order stays until the next header replaces it).
void Room_Init();
bool Room_Load(const GameDataChunk& chunk);
// Copies `count` 32-bit room indices (little-endian, any alignment).
void Room_LoadOrder(const uint8_t* indices, uint32_t count);
void Room_Set_maxid(int32_t id);
void Room_Set_maxtileid(int32_t id);
