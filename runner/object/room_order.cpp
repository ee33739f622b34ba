/*
 * Searches the order array g_pRoomOrder, g_RoomOrderCount entries long, for membership, ends and
 * neighbours.
 */
#include "runner/object/room_order.h"

#include "runner/object/room_chunks.h"

bool Room_Exists(int32_t index) {
    if (index < 0) return false;
    for (int32_t i = 0; i < g_RoomOrderCount; ++i) {
        if (g_pRoomOrder[i] == index) return true;
    }
    return false;
}

int32_t Room_First() {
    return g_RoomOrderCount > 0 ? g_pRoomOrder[0] : -1;
}

int32_t Room_Last() {
    return g_RoomOrderCount > 0 ? g_pRoomOrder[g_RoomOrderCount - 1] : -1;
}

int32_t Room_Previous(int32_t room) {
    if (g_RoomOrderCount < 2) return -1;
    for (int32_t i = 1; i < g_RoomOrderCount; ++i) {
        if (g_pRoomOrder[i] == room) return g_pRoomOrder[i - 1];
    }
    return -1;
}

int32_t Room_Next(int32_t room) {
    if (g_RoomOrderCount < 2) return -1;
    // Runs from the back, so the last entry of a repeated room decides: in 3, 5, 3, 7 the room
    // after 3 is 7, while Room_Previous gives 5.
    for (int32_t i = g_RoomOrderCount - 2; i >= 0; --i) {
        if (g_pRoomOrder[i] == room) return g_pRoomOrder[i + 1];
    }
    return -1;
}

bool Room_Prepare() {
    return g_RoomOrderCount > 0;
}
