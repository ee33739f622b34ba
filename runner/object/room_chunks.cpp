/*
 * Keeps the room chunk descriptor, the id counters and an owned copy of the room order, which
 * every Room_LoadOrder call replaces.
 */
#include "runner/object/room_chunks.h"

#include <cstring>

#include "runner/core/ref_string.h"

GameDataChunk g_RoomChunk;
int32_t room_maxid = 0;
int32_t room_maxtileid = 0;
int32_t* g_pRoomOrder = nullptr;
int32_t g_RoomOrderCount = 0;

void Room_Init() {
    g_RoomChunk = GameDataChunk();
}

bool Room_Load(const GameDataChunk& chunk) {
    g_RoomChunk = chunk;
    return true;
}

void Room_LoadOrder(const uint8_t* indices, uint32_t count) {
    ZVFree(g_pRoomOrder);
    g_pRoomOrder = nullptr;
    g_RoomOrderCount = 0;
    // An empty order stays a null pointer with count 0; the previous array is already freed by
    // then.
    if (count == 0) return;
    g_pRoomOrder = static_cast<int32_t*>(ZVAlloc(count * sizeof(int32_t)));
    memcpy(g_pRoomOrder, indices, count * sizeof(int32_t));
    g_RoomOrderCount = static_cast<int32_t>(count);
}

void Room_Set_maxid(int32_t id) {
    room_maxid = id;
}

void Room_Set_maxtileid(int32_t id) {
    room_maxtileid = id;
}
