// Rooms: the room built from a ROOM record of the game data (size, speed, colours, eight
// old-style backgrounds, eight views, tiles, the records of the instances and tiles to create,
// its layers and creation code), the two instance lists of a running room (active, sorted by
// depth, and deactivated) and the operations that put instances into the room, move them between
// the lists and take out the destroyed ones. The rooms of the game data are templates; a room
// start makes a live copy (Assign), which is the current room Run_Room while it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/object/layer.h"
#include "runner/object/list_snapshot.h"
#include "runner/platform/hash_map.h"

class CCode;
class CInstance;
class CPhysicsWorld;
class IBuffer;

// The active list's walk visits the instances themselves and fetches ahead the line of each that
// the frame's passes read (CInstance::HotLine; a template, as the instance is only declared here).
struct SActiveInstance {
    using Item = CInstance;
    static CInstance* Of(CInstance* node) { return node; }
    template <typename Instance>
    static const void* Ahead(const Instance* instance) {
        return instance->HotLine();
    }
};

// One instance list of a room: first, last and count, and the number of links and unlinks so
// far (list_snapshot.h).
struct SRoomInstanceList {
    CInstance* m_pFirst = nullptr;
    CInstance* m_pLast = nullptr;
    int32_t m_Count = 0;
    uint64_t m_Changes = 0;
};

// An old-style background slot.
struct CBackKF {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    float x = 0.0f, y = 0.0f;
    bool htiled = true, vtiled = true;
    float hspeed = 0.0f, vspeed = 0.0f;
    float xscale = 1.0f, yscale = 1.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
};

// A view.
struct CViewKF {
    bool visible = false;
    float xview = 0.0f, yview = 0.0f, wview = 640.0f, hview = 480.0f;
    int32_t xport = 0, yport = 0, wport = 640, hport = 480;
    float angle = 0.0f;
    int32_t hborder = 32, vborder = 32;
    int32_t hspeed = -1, vspeed = -1;
    int32_t object = -1;
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};
constexpr int32_t kRoomViews = 8;
constexpr int32_t kRoomBackgrounds = 8;

// The 48-byte instance and tile records a room creates from (the tile record is in layer.h).
struct SRoomInstanceRecord {
    int32_t x, y, objectIndex, id, creationCode;
    float xscale, yscale, imageSpeed;
    int32_t imageIndex;
    uint32_t colour;
    float angle;
    int32_t preCreateCode;
};
static_assert(sizeof(SRoomInstanceRecord) == kRoomRecordSize);

// A list of records: in the game data (read in place, then possibly patched) or copies the list
// owns. An entry may be null. A template and its live copies share one list; a room that changes
// its list while another holds it changes a copy of its own.
struct CRoomRecordList {
    std::vector<uint8_t*> records;
    std::vector<uint8_t> storage;  // the owned copies, kRoomRecordSize each
    bool owned = false;            // every record is its copy in `storage` (entry i at slot i)
};
using CRoomRecordListRef = std::shared_ptr<CRoomRecordList>;

// An instance a room copy created: its id, by which the room's start looks it up, and the line
// of the fields that start reads first, as the instance made then keeps them. The line is only
// fetched ahead: the events that run before may have changed what the id names.
struct SCreatedInstance {
    int32_t id;
    const void* hotLine;
};

class CRoom {
public:
    CRoom();
    // Takes the room down as its destruction is specified (current room for the duration, Clean
    // Up of the new runtime, persistent instances carried out, everything released).
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Back to the defaults (layers and instances removed; effect-layer ids kept).
    void Clear();
    // Reads the ROOM record at a file offset; false when it runs outside the file (the failure
    // is recorded with the game data).
    bool LoadFromChunk(uint32_t recordOffset);
    // A storage record of its own: an empty room of speed 30 without records.
    void CreateWADStorage();
    // Becomes a copy of the source: settings, backgrounds, views, layers; records shared or
    // copied (owns-storage); with createInstances, the instances and tiles of the records.
    void Assign(CRoom* source, bool clear, bool createInstances);

    // A new instance with the next id (room_maxid + 1) at the object's depth, put into the room.
    CInstance* AddInstance(float x, float y, int32_t objectIndex);
    // The same at the given depth; creating a managed instance under the managed-object guard
    // raises a script error (the instance is in the room by then).
    CInstance* AddInstance(float x, float y, int32_t depth, int32_t objectIndex);
    // The same on the layer, at the layer's depth; null for a null layer.
    CInstance* AddInstance(float x, float y, CLayer* layer, int32_t objectIndex);
    // Puts an instance made by the caller into the room.
    void AddInstance(CInstance* instance);

    // Takes the instance out of the room and the id table and disposes of it.
    void DeleteInstance(CInstance* instance, bool removeGlobal);
    // Unlinks the instance from whichever list holds it, without disposing of it.
    void RemoveDeadInstance(CInstance* instance);
    // Takes a persistent instance out of the room without destroying it (it keeps its object).
    void RemovePersistentInstance(CInstance* instance);
    // Clean Up on every persistent active instance.
    void CleanPersistent();
    // Settles confirmed provisional deaths, then deletes every instance marked for destruction.
    void RemoveMarked(bool useCurrentFrame);
    // Moves instances between the lists after activation changes.
    void UpdateActive();
    // Disposes of every active (every deactivated) instance.
    void ClearInstances();
    void ClearDeactiveInstances();

    // Stored records (room_instance_add, room_tile_add).
    int32_t AddInstanceToStorage(float x, float y, int32_t objectIndex);
    void ClearStorageInstances() {}
    int32_t AddTileToStorage(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height,
                             int32_t x, int32_t y, int32_t depth, float xscale, float yscale,
                             uint32_t colour);
    void ClearStorageTiles();
    // Writes the active list to the debug console.
    void Debug();

    // Active list by depth: after every instance whose sort depth is equal or smaller, found
    // walking from the last towards the first. The sort depth becomes the instance's depth.
    void InsertByDepth(CInstance* instance);
    void UnlinkActive(CInstance* instance);
    void AppendDeactive(CInstance* instance);
    void UnlinkDeactive(CInstance* instance);

    // Visits the active instances first to last, each with its successor read before the visit
    // (the visit may destroy, deactivate or add instances), through the list's snapshot.
    template <typename Visit, typename Follow = SNoFollower<CInstance>>
    void ForEachActive(Visit visit, Follow follow = Follow()) {
        m_ActiveSnapshot.Walk(m_Active.m_pFirst, m_Active.m_Changes, visit, follow);
    }

    // The old-style tiles of a live room. A tile added takes the id room_maxtileid + 1; the array
    // grows by 10 tiles when full and is freed when emptied; look-ups by id go through a one-entry
    // cache. Depths are compared exactly.
    int32_t AddTile(const RTile* tile);
    int32_t FindTile(int32_t id);
    void DeleteTile(int32_t index);
    // By depth, largest first, equal depths in their order (nothing when already in order).
    void SortTiles();
    void ClearTiles();
    void HideTilesDepth(float depth);
    void ShowTilesDepth(float depth);
    void DeleteTilesDepth(float depth);
    void ShiftTilesDepth(float depth, float dx, float dy);
    void ChangeTilesDepth(float from, float to);
    // The tile of the depth under the point whose centre is nearest it (the earlier on a tie).
    int32_t FindTileAtDepth(float depth, float x, float y);
    void DeleteTilesAtDepth(float depth, float x, float y);

    // Each step (new runtime): the layers scroll by their speeds and their background, sprite and
    // tilemap elements animate (layer_update.cpp).
    void UpdateLayers();
    // Each frame: the old-style backgrounds scroll by their speeds.
    void ScrollBackground();

    // Sequence-element and effect-layer id lists.
    void AddSeqInstance(int32_t id);
    void RemoveSeqInstance(int32_t id);
    void AddEffectLayerID(int32_t id);
    void RemoveEffectLayerID(int32_t id);
    void ClearEffectLayerIDs() { m_EffectLayerIds.clear(); }

    // The room part of the game-state save (room_serialise.cpp). A room using physics cannot be
    // saved (a script error). DeSerialise reads into a fresh room and, for the current room,
    // places the instances (PlaceLoadedInstances); false when the part is damaged.
    void Serialise(IBuffer* buffer);
    bool DeSerialise(IBuffer* buffer, bool isCurrent);
    // Enters the instances in the id table, the active ones in their objects' lists and the
    // collision tree, all on their layers, and builds the layers' run-time data.
    void PlaceLoadedInstances();
    // The instance records (ids in record order, as the last copy created them).
    const CRoomRecordList* InstanceRecords() const { return m_pInstanceRecords.get(); }

    int32_t m_tileCache = -1;
    char* m_pCaption = nullptr;
    int32_t m_speed = 30;  // steps per second (the old runtime's frame rate)
    int32_t m_width = 640;
    int32_t m_height = 480;
    bool m_persistent = false;
    uint32_t m_colour = 0xC0C0C0;
    bool m_showColour = true;
    CBackKF* m_pBackgrounds[kRoomBackgrounds] = {};
    bool m_enableViews = false;
    bool m_clearViewBackground = false;
    bool m_clearDisplayBuffer = false;
    CViewKF* m_pViews[kRoomViews] = {};
    char* m_pCreationCodeText = nullptr;
    CCode* m_pCreationCode = nullptr;  // shared between a template and its copies
    bool m_physicsEnabled = false;
    int32_t m_physicsGravityX = 0, m_physicsGravityY = 0;
    float m_physicsPixToMeters = 0.1f;
    SRoomInstanceList m_Active;
    SRoomInstanceList m_Deactive;
    CListSnapshot<CInstance, SActiveInstance> m_ActiveSnapshot;
    std::vector<SCreatedInstance> m_Created;   // what the last copy created, in record order
    bool m_hasRecord = false;                  // read from the game data, or given a storage record
    uint32_t m_recordOffset = 0;               // the ROOM record in the game data (0: storage)
    CPhysicsWorld* m_pPhysicsWorld = nullptr;  // owned (physics_hooks.h)
    int32_t m_tileCount = 0;
    std::vector<RTile> m_Tiles;
    CRoomRecordListRef m_pTileRecords;
    CRoomRecordListRef m_pInstanceRecords;
    char* m_pName = nullptr;
    bool m_ownsStorage = false;
    // Layers in ascending depth (first to last).
    CLayer* m_pFirstLayer = nullptr;
    CLayer* m_pLastLayer = nullptr;
    int32_t m_numLayers = 0;
    CHashMap<int, CLayer*, 7> m_LayerLookup;
    CHashMap<int, CLayerElementBase*, 7> m_ElementLookup;
    CLayerElementBase* m_pLastElementLookedUp = nullptr;
    CHashMap<int, CLayerInstanceElement*, 7> m_InstanceElementLookup;
    std::vector<int32_t> m_SeqElementIds;
    std::vector<int32_t> m_EffectLayerIds;
    int32_t m_index = 0;  // the room index of a live copy

private:
    // Unlinks and disposes of the instance: released at once (the collector's release path).
    void Dispose(CInstance* instance, bool removeGlobal);
    void FreeRecordLists();
};

// The room that becomes current (the layer manager's room-start step reads it).
void Run_Room_Set(CRoom* room);

// Whether a pointer lies inside the loaded game data (both ends included).
bool MemoryInWad(const void* pointer);
