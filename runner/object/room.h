// The running room as instances see it: its size and persistence, the depth-ordered active
// instance list and the deactivated list (both linked through the instances' m_pNext and
// m_pPrev), its layers and its physics world, and the operations that put instances into the
// room, move them between the lists and take out the destroyed ones.
//
// Minimal form: the rooms subsystem (room data, views, backgrounds, tiles, layers, saving)
// replaces it with the full CRoom; the list rules here are the ones it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/object/room_views.h"

class CInstance;
class CPhysicsWorld;

// One instance list of a room: first, last and count.
struct SRoomInstanceList {
    CInstance* m_pFirst = nullptr;
    CInstance* m_pLast = nullptr;
    int32_t m_Count = 0;
};

// A layer of the room: instances created on it take its depth.
class CLayer {
public:
    int32_t m_id = 0;
    int32_t m_depth = 0;
    std::string m_name;
    bool m_dynamic = false;  // made by the runner for instances or elements placed by depth
};

class CRoom {
public:
    CRoom() = default;
    // Disposes of every instance still on the lists.
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // A new instance with the next id (room_maxid + 1) at the object's depth, put into the room.
    CInstance* AddInstance(float x, float y, int32_t objectIndex);
    // The same at the given depth; creating a managed instance under the managed-object guard
    // raises a script error (the instance is in the room by then).
    CInstance* AddInstance(float x, float y, int32_t depth, int32_t objectIndex);
    // The same on the layer, at the layer's depth; null for a null layer.
    CInstance* AddInstance(float x, float y, CLayer* layer, int32_t objectIndex);
    // Puts an instance made by the caller into the room: kept alive for the collector, into
    // the active list by depth, the id table, a layer and the spatial index.
    void AddInstance(CInstance* instance);

    // Takes the instance out of the room and the id table and disposes of it.
    void DeleteInstance(CInstance* instance, bool removeGlobal);
    // Unlinks the instance from whichever list holds it, without disposing of it.
    void RemoveDeadInstance(CInstance* instance);
    // Settles confirmed provisional deaths, then deletes every instance marked for destruction.
    void RemoveMarked(bool useCurrentFrame);
    // Moves instances between the lists after activation changes.
    void UpdateActive();
    // Disposes of every active (every deactivated) instance.
    void ClearInstances();
    void ClearDeactiveInstances();

    // Active list by depth: after every instance whose sort depth is equal or smaller, found
    // walking from the last towards the first. The sort depth becomes the instance's depth.
    void InsertByDepth(CInstance* instance);
    void UnlinkActive(CInstance* instance);
    void AppendDeactive(CInstance* instance);
    void UnlinkDeactive(CInstance* instance);

    // Layers (the layer manager's side of the room).
    CLayer* AddLayer(int32_t depth, const char* name);

    int32_t m_index = 0;
    int32_t m_width = 1024;
    int32_t m_height = 768;
    int32_t m_speed = 30;  // steps per second (the old runtime's frame rate)
    bool m_persistent = false;
    char* m_pCaption = nullptr;  // owned (ZVStrDup); null: no caption
    int32_t m_colour = 0;        // background colour
    bool m_showColour = true;
    bool m_enableViews = false;
    CBackKF m_Backgrounds[kRoomBackgroundSlots];
    CViewKF m_Views[kRoomViews];
    SRoomInstanceList m_Active;
    SRoomInstanceList m_Deactive;
    std::vector<CLayer*> m_Layers;
    int32_t m_nextLayerId = 0;
    CPhysicsWorld* m_pPhysicsWorld = nullptr;  // not owned

private:
    // Unlinks and disposes of the instance: released at once (the collector's release path).
    void Dispose(CInstance* instance, bool removeGlobal);
};

// The current room; null before the first room.
extern CRoom* Run_Room;
