// Rooms by index and in play order: which indices name rooms, and the first, last, previous
// and next room of the order read from the game header.
#pragma once

#include <cstdint>

// Whether the index names a room of the room table.
bool Room_Exists(int32_t index);
// First and last entry of the order; -1 when the order is empty.
int32_t Room_First();
int32_t Room_Last();
// The entry before (after) the room in the order; -1 with fewer than two entries, for the first
// (last) room and for a room that is not in the order.
int32_t Room_Previous(int32_t room);
int32_t Room_Next(int32_t room);
