// The room table: the template rooms of the game data by room index (read from the "ROOM"
// chunk), their names, the room order of the game header, the live rooms of the running game
// (Run_Room_List) and the instance and tile id counters.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/gamedata/game_data_file.h"

class CRoom;

struct RoomTable {
    std::vector<CRoom*> rooms;  // owned; a slot may be null
    std::vector<char*> names;   // owned copies
    std::vector<int32_t> order;
    int32_t maxId = 0;      // last instance id handed out
    int32_t maxTileId = 0;  // last tile id handed out
    // The live rooms of the running game, one slot per room index (owned).
    std::vector<CRoom*> live;
};
extern RoomTable g_RoomTable;

// Empties the table (deleting its rooms) and the order.
void Room_Init();
bool Room_Prepare();
// Reads the ROOM chunk; false when it is damaged (the failure is recorded with the game data).
bool Room_Load(const GameDataChunk& chunk);
// Ends all rooms: the live rooms and the templates are deleted, the names and the order freed.
void Room_Free();
void FINALIZE_Room_Main();
// Copies `count` 32-bit room indices (little-endian, any alignment).
void Room_LoadOrder(const uint8_t* indices, uint32_t count);
void Room_Set_maxid(int32_t id);
void Room_Set_maxtileid(int32_t id);
int32_t Room_Get_maxid();
int32_t Room_Get_maxtileid();

int32_t Room_Number();
int32_t CountRooms();
CRoom* Room_Data(int32_t index);
int32_t Room_Find(const char* name);
int32_t Room_Find(const CRoom* room);
// A new empty room named "__newroom<i>"; its index.
int32_t Room_Add();
// A copy of a room with its own records; the new index, or -1.
int32_t Room_Duplicate(int32_t source);
// Replaces a room by a copy of another that creates instances; whether it happened.
bool Room_Assign(int32_t destination, int32_t source);
