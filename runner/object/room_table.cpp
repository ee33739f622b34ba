/*
 * Owns the game's rooms and answers lookups by index, name and play order. Everything works on
 * g_RoomTable, where rooms and names are parallel lists: the same index must mean the same room in
 * both, and an empty slot is a null pointer. Room_Load fills the lists from the game data and
 * Room_LoadOrder the play order; Room_Add and Room_Duplicate append rooms at run time. Room_Free
 * takes down the live rooms first and then empties the table through Room_Init.
 */
#include <cstdio>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/object/persistent_instances.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_names.h"
#include "runner/object/room_order.h"

RoomTable g_RoomTable;

namespace {
void FreeName(char*& name) {
    ZVFree(name);
    name = nullptr;
}
char* NewRoomName(size_t index) {
    char name[128];
    // Index 12 gives "__newroom12".
    snprintf(name, sizeof(name), "__newroom%d", static_cast<int>(index));
    return ZVStrDup(name);
}
}  // namespace

void Room_Init() {
    for (CRoom*& room : g_RoomTable.rooms) {
        delete room;
        room = nullptr;
    }
    g_RoomTable.rooms.clear();
    for (char*& name : g_RoomTable.names) FreeName(name);
    g_RoomTable.names.clear();
    g_RoomTable.order.clear();
}

bool Room_Prepare() {
    return true;
}

// Can run over a table that is already filled: slots past the new count are freed, and the others
// are replaced one at a time. Returning false leaves the rooms loaded so far in the table.
bool Room_Load(const GameDataChunk& chunk) {
    GameDataReader payload(g_GameData, chunk);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    for (size_t i = count; i < g_RoomTable.rooms.size(); ++i) delete g_RoomTable.rooms[i];
    for (size_t i = count; i < g_RoomTable.names.size(); ++i) FreeName(g_RoomTable.names[i]);
    g_RoomTable.rooms.resize(count, nullptr);
    g_RoomTable.names.resize(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        if (!payload.ok()) return false;
        // A zero offset marks an index without a room; the slot keeps what it held.
        if (offset == 0) continue;
        auto* room = new CRoom();
        bool ok = room->LoadFromChunk(offset);
        delete g_RoomTable.rooms[i];
        // Stored before the result is checked, so that the table owns a room that failed to load.
        g_RoomTable.rooms[i] = room;
        FreeName(g_RoomTable.names[i]);
        g_RoomTable.names[i] = ZVStrDup(room->m_pName != nullptr ? room->m_pName : "");
        if (!ok) return false;
    }
    return true;
}

void Room_Free() {
    // Cleared first so that it never points to a room deleted below.
    g_RunnerState.runRoom = nullptr;
    for (CRoom*& room : g_RoomTable.live) {
        delete room;
        room = nullptr;
    }
    g_RoomTable.live.clear();
    PersistentCarry_Reset(0);
    Room_Init();
}

void FINALIZE_Room_Main() {
    Room_Free();
}

void Room_LoadOrder(const uint8_t* indices, uint32_t count) {
    g_RoomTable.order.assign(count, 0);
    // Copies raw bytes, which need not be aligned for int32_t. The caller must provide four bytes
    // per entry, in the machine's byte order.
    if (count != 0) memcpy(g_RoomTable.order.data(), indices, count * sizeof(int32_t));
}

void Room_Set_maxid(int32_t id) {
    g_RoomTable.maxId = id;
}

void Room_Set_maxtileid(int32_t id) {
    g_RoomTable.maxTileId = id;
}

int32_t Room_Get_maxid() {
    return g_RoomTable.maxId;
}

int32_t Room_Get_maxtileid() {
    return g_RoomTable.maxTileId;
}

int32_t Room_Number() {
    // Counts slots, empty ones included: a room, a gap and a room give 3 here but 2 from
    // CountRooms.
    return static_cast<int32_t>(g_RoomTable.rooms.size());
}

int32_t CountRooms() {
    int32_t count = 0;
    for (CRoom* room : g_RoomTable.rooms) count += room != nullptr ? 1 : 0;
    return count;
}

bool Room_Exists(int32_t index) {
    return Room_Data(index) != nullptr;
}

CRoom* Room_Data(int32_t index) {
    if (index < 0 || index >= Room_Number()) return nullptr;
    return g_RoomTable.rooms[static_cast<size_t>(index)];
}

const char* Room_Name(int index) {
    if (!Room_Exists(index)) return "<undefined>";
    const char* name = g_RoomTable.names[static_cast<size_t>(index)];
    return name != nullptr ? name : "<undefined>";
}

int32_t Room_Find(const char* name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < g_RoomTable.rooms.size(); ++i) {
        if (g_RoomTable.rooms[i] != nullptr && g_RoomTable.names[i] != nullptr &&
            strcmp(g_RoomTable.names[i], name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t Room_Find(const CRoom* room) {
    for (size_t i = 0; i < g_RoomTable.rooms.size(); ++i) {
        if (g_RoomTable.rooms[i] == room) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Room_Add() {
    // The new index comes from the names, and rooms is padded with nulls to match: with 5 names
    // and 3 rooms, the room goes in at 5.
    size_t index = g_RoomTable.names.size();
    g_RoomTable.names.push_back(NewRoomName(index));
    auto* room = new CRoom();
    room->CreateWADStorage();
    if (g_RoomTable.rooms.size() < index) g_RoomTable.rooms.resize(index, nullptr);
    g_RoomTable.rooms.insert(g_RoomTable.rooms.begin() + static_cast<ptrdiff_t>(index), room);
    return static_cast<int32_t>(index);
}

int32_t Room_Duplicate(int32_t source) {
    CRoom* from = Room_Data(source);
    if (from == nullptr) return -1;
    // Here the index comes from the rooms, and the names are padded instead.
    size_t index = g_RoomTable.rooms.size();
    if (g_RoomTable.names.size() < index) g_RoomTable.names.resize(index, nullptr);
    g_RoomTable.names.insert(g_RoomTable.names.begin() + static_cast<ptrdiff_t>(index), NewRoomName(index));
    auto* room = new CRoom();
    g_RoomTable.rooms.push_back(room);
    room->m_ownsStorage = true;
    room->Assign(from, false, false);
    return static_cast<int32_t>(index);
}

bool Room_Assign(int32_t destination, int32_t source) {
    CRoom* from = Room_Data(source);
    if (Room_Data(destination) == nullptr || from == nullptr) return false;
    auto* room = new CRoom();
    delete g_RoomTable.rooms[static_cast<size_t>(destination)];
    g_RoomTable.rooms[static_cast<size_t>(destination)] = room;
    room->Assign(from, false, true);
    return true;
}

int32_t Room_First() {
    return g_RoomTable.order.empty() ? -1 : g_RoomTable.order.front();
}

int32_t Room_Last() {
    return g_RoomTable.order.empty() ? -1 : g_RoomTable.order.back();
}

int32_t Room_Previous(int32_t room) {
    const std::vector<int32_t>& order = g_RoomTable.order;
    if (order.size() < 2) return -1;
    int32_t before = order[0];
    for (size_t i = 1; i < order.size(); ++i) {
        if (order[i] == room) return before;
        before = order[i];
    }
    return -1;
}

int32_t Room_Next(int32_t room) {
    const std::vector<int32_t>& order = g_RoomTable.order;
    if (order.size() < 2) return -1;
    // The test lowers i before the body runs, so four entries are visited as 2, 1, 0 and order[i +
    // 1] stays in range.
    for (size_t i = order.size() - 1; i-- > 0;) {
        if (order[i] == room) return order[i + 1];
    }
    return -1;
}
