/*
 * Moves the game from one room to the next and acts on the room request held in
 * g_RunnerState.newRoom. DoAStep_CheckRoomChange reads that request and, for a plain room index,
 * calls SwitchRoom, which runs EndRoom and then StartRoom. EndRoom runs the end events, collects
 * the persistent instances in g_PersistentCarry, and either keeps the room in g_RoomTable.live or
 * deletes it. StartRoom takes the kept room or builds a new one, empties the carry list into it,
 * and then runs the create and start events. The order matters, because the carry list is the only
 * link between the two halves.
 */
#include "runner/run/room_switch.h"

#include <cstring>

#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/draw/effects.h"
#include "runner/object/active_lists.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/particles.h"
#include "runner/object/perform_event.h"
#include "runner/object/persistent_instances.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_names.h"
#include "runner/platform/console.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/virtual_keys.h"
#include "runner/render/camera_manager.h"
#include "runner/run/game_start.h"

RoomSwitchState g_RoomSwitch;

namespace {

constexpr int32_t kCarrySlots = 10;
// Spare slots added when the carry list is full. With 10 slots all taken, the next instance
// resizes both arrays to 10 + 1 + 5 = 16.
constexpr int32_t kCarryGrowth = 5;
constexpr int32_t OTHER_GAME_START = 2;
constexpr int32_t OTHER_GAME_END = 3;
constexpr int32_t OTHER_ROOM_START = 4;
constexpr int32_t OTHER_ROOM_END = 5;
// How many created instances ahead the room's start fetches (a few instances' events away).
constexpr size_t kCreatedFetchAhead = 8;

// Called after batches of events, since those may have marked instances for removal. The null test
// covers the time when no room is set, as after EndRoom has deleted one.
void UpdateAndRemoveMarked() {
    UpdateActiveLists();
    if (g_RunnerState.runRoom != nullptr) g_RunnerState.runRoom->RemoveMarked(false);
}

// Runs a code entry with the instance as self and other.
void RunCode(CCode* code, ZVObjectBase* self) {
    if (code == nullptr) return;
    RValue result = {{0}, 0, VALUE_UNDEFINED};
    try {
        Code_Execute(self, self, code, &result, 0);
    } catch (...) {
        // Script errors pass through here as exceptions, so the result is freed on this path too
        // before the error travels on.
        FREE_RValue(&result);
        throw;
    }
    FREE_RValue(&result);
}

// A carried persistent instance joins the room that starts.
void BringCarriedInstance(CRoom* room, int32_t i) {
    CInstance* carried = g_PersistentCarry.instances[static_cast<size_t>(i)];
    if (carried == nullptr) return;
    CLayer* layer = nullptr;
    // The layer is matched by name because layer ids belong to the room that was left. If this
    // room has no layer of that name, one is made at the instance's depth. An instance carried
    // without a name gets layer id -1.
    if (const char* name = g_PersistentCarry.layerNames[static_cast<size_t>(i)]; name != nullptr) {
        layer = CLayerManager::GetLayerFromName(room, name);
        if (layer == nullptr) layer = CLayerManager::AddLayer(room, ZVTruncToInt32(carried->i_depth), name);
    }
    int32_t layerId = layer != nullptr ? layer->m_id : -1;
    CInstance* existing = nullptr;
    for (CInstance* instance = room->m_Active.m_pFirst; instance != nullptr; instance = instance->m_pNext) {
        if (instance->i_id == carried->i_id) {
            existing = instance;
            break;
        }
    }
    if (existing != nullptr) {
        // Instance ids are unique across the carried instances and the room: report, and let
        // the room's instance take the carried one's values.
        dbg_csol->Output("Persistent instance %d meets an instance of the same id in room %s\n",
                         carried->i_id, Room_Name(g_RunnerState.currentRoom));
        // The room's own instance stays in its lists and only takes over the values, so it needs
        // no new entry in the id table or the depth order. The carried flag set below makes
        // StartRoom skip its create events.
        existing->Assign(carried, false);
        existing->RebuildPhysicsBody(room);
        existing->m_Instflags = (existing->m_Instflags | INSTANCE_CARRIED) & ~INSTANCE_ON_LAYER;
        existing->m_nLayerID = layerId;
        if (layer != nullptr) {
            CLayerManager::AddInstanceToLayer(room, layer, existing);
            // The layer's depth replaces the one the instance brought along.
            existing->i_depth = static_cast<float>(layer->m_depth);
        }
        existing->m_Instflags &= ~INSTANCE_IN_COLLISION_TREE;
        return;
    }
    // EndRoom took the instance out of the old room, so it is registered anew here: with its
    // object, in the depth order, in the id table and on a layer.
    if (carried->m_pObject != nullptr) carried->m_pObject->AddInstance(carried);
    carried->m_Instflags |= INSTANCE_BBOX_DIRTY;
    CollisionMarkDirty(carried);
    carried->RebuildPhysicsBody(room);
    room->InsertByDepth(carried);
    CInstance::ms_ID2Instance.Insert(carried->i_id, carried);
    carried->m_Instflags &= ~INSTANCE_ON_LAYER;
    carried->m_nLayerID = layerId;
    if (layer != nullptr) {
        CLayerManager::AddInstanceToLayer(room, layer, carried);
        carried->i_depth = static_cast<float>(layer->m_depth);
    } else {
        CLayerManager::AddInstance(room, carried);
    }
    carried->m_Instflags = (carried->m_Instflags & ~INSTANCE_IN_COLLISION_TREE) | INSTANCE_CARRIED;
    UpdateObjectCollisionFlags(carried->m_pObject);
}

// The room's creation code, run by a temporary instance of the hidden object with the running
// event's context set to "room creation".
void RunRoomCreationCode(CRoom* room) {
    if (room->m_pCreationCode == nullptr) return;
    int32_t object = g_RunningEvent.objectIndex, type = g_RunningEvent.eventType,
            number = g_RunningEvent.eventNumber;
    // The running event's context is global, so the old values are saved above and put back on
    // both the normal and the exception path. Otherwise an event that led here would go on under
    // the wrong context.
    g_RunningEvent.objectIndex = -1;
    g_RunningEvent.eventType = EVENT_ROOM_CREATION;
    g_RunningEvent.eventNumber = -1;
    auto* runner = new CInstance(0.0f, 0.0f, 0, g_ObjectRegistry.dummyObjectIndex, false);
    try {
        RunCode(room->m_pCreationCode, runner);
    } catch (...) {
        delete runner;
        g_RunningEvent.objectIndex = object;
        g_RunningEvent.eventType = type;
        g_RunningEvent.eventNumber = number;
        throw;
    }
    delete runner;
    g_RunningEvent.objectIndex = object;
    g_RunningEvent.eventType = type;
    g_RunningEvent.eventNumber = number;
}

}  // namespace

// Starts room `index`. A null slot in g_RoomTable.live means a first visit: the room is built from
// its data, and create events and room creation code run. A filled slot is a room kept by EndRoom,
// whose instances are only registered again. The room start event runs in both cases.
void StartRoom(int32_t index, bool gameStart) {
    // Cleared before any event runs, so that a request made during the start survives until the
    // next DoAStep_CheckRoomChange.
    g_RunnerState.newRoom = ROOM_NONE;
    if (gameStart) IO_Clear();
    if (index < 0) return;
    Effect_Clear();
    if (static_cast<size_t>(index) >= g_RoomTable.live.size())
        g_RoomTable.live.resize(static_cast<size_t>(index) + 1, nullptr);
    CLayerManager::OnRoomStart();
    g_RunnerState.currentRoom = index;
    CRoom* room = g_RoomTable.live[static_cast<size_t>(index)];
    // Null on a first visit; the new room is set below, once Assign has filled it.
    Run_Room_Set(room);
    bool firstVisit = room == nullptr;
    if (!firstVisit) {
        for (CInstance* instance = room->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            // Undoes what EndRoom did to the active instances of a kept room, which left the
            // object lists and the id table and lost their physics bodies.
            if (instance->m_pObject != nullptr) instance->m_pObject->AddInstance(instance);
            instance->RebuildPhysicsBody(room);
            CInstance::ms_ID2Instance.Insert(instance->i_id, instance);
            instance->m_Instflags &= ~INSTANCE_IN_COLLISION_TREE;
            CollisionInsert(instance);
        }
        // Deactivated instances get their bodies back but are not inserted for collisions.
        for (CInstance* instance = room->m_Deactive.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            instance->RebuildPhysicsBody(room);
            instance->m_Instflags &= ~INSTANCE_IN_COLLISION_TREE;
        }
        RebuildTree(true);
    } else {
        room = new CRoom();
        room->m_index = index;
        g_RoomTable.live[static_cast<size_t>(index)] = room;
        room->Assign(Room_Data(index), false, true);
        Run_Room_Set(room);
    }
    if (g_CollisionTracking.tree == nullptr) RebuildTree(false);
    if (g_RunnerState.newRuntime) g_CM.StartRoom();
    CLayerManager::BuildRoomLayerRuntimeData(room);
    ParticleSystem_AddAllToLayers();

    // Carried instances join before the create loop below, so that the carried flag is already set
    // on a room instance that shares an id with one of them.
    for (int32_t i = 0; i < g_PersistentCarry.count; ++i) {
        BringCarriedInstance(room, i);
        g_PersistentCarry.instances[static_cast<size_t>(i)] = nullptr;
    }
    PersistentCarry_Reset(0);

    if (firstVisit) {
        std::vector<SCreatedInstance> created;
        // The list is moved out first, so the loop walks a local copy that no event can change by
        // adding to room->m_Created.
        created.swap(room->m_Created);
        for (size_t i = 0; i < created.size(); ++i) {
            // The instances were made long before (the whole room since): fetched ahead with their
            // id table entries, each is in cache when it is looked up and its events run.
            if (i + kCreatedFetchAhead < created.size()) {
                // With 10 entries, the passes for 0 and 1 fetch entries 8 and 9; later passes have
                // nothing left to fetch.
                const SCreatedInstance& ahead = created[i + kCreatedFetchAhead];
                __builtin_prefetch(ahead.hotLine);
                __builtin_prefetch(CInstance::ms_ID2Instance.BucketOf(ahead.id).m_pFirst);
            }
            int32_t id = created[i].id;
            // Looked up by id rather than by a kept pointer, since the events of an earlier
            // instance may have removed this one.
            CInstance* instance = CInstance::Find(id);
            if (instance == nullptr) continue;
            // This instance holds the values of a carried one, and create events would overwrite
            // them. The flag is used up here.
            if ((instance->m_Instflags & INSTANCE_CARRIED) != 0) {
                instance->m_Instflags &= ~INSTANCE_CARRIED;
                continue;
            }
            if ((instance->m_Instflags & (INSTANCE_MARKED | INSTANCE_PROVISIONALLY_DEAD)) != 0) continue;
            // Fixed order for each instance: pre-create event, its own pre-creation code, create
            // event, its own creation code. One instance finishes all four before the next begins.
            Perform_Event_Object(instance, instance, instance->i_objectindex, EVENT_PRECREATE, 0);
            RunCode(instance->m_pPreCreationCode, instance);
            Perform_Event_Object(instance, instance, instance->i_objectindex, EVENT_CREATE, 0);
            RunCode(instance->m_pCreationCode, instance);
            instance->m_Instflags |= INSTANCE_CREATED;
        }
    }
    UpdateAndRemoveMarked();
    // Game start comes after all create events and before the room creation code and the room
    // start event.
    if (gameStart) {
        Perform_Event_All(EVENT_OTHER, OTHER_GAME_START);
        UpdateAndRemoveMarked();
    }
    if (firstVisit) RunRoomCreationCode(room);
    Perform_Event_All(EVENT_OTHER, OTHER_ROOM_START);
    g_EffectsManager.ExecuteEffectEventsForRoom("room_start", nullptr, false);
    UpdateAndRemoveMarked();
    g_RoomSwitch.gameStarted = true;
}

// Ends the current room, and with `gameEnd` also runs the game end event after the room end event.
// Does nothing if no room is set.
void EndRoom(bool gameEnd) {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    // The views' cameras outlive the room only when it is kept.
    for (CViewKF* view : room->m_pViews) {
        if (view == nullptr || view->cameraId == -1) continue;
        // Marked before g_CM.EndRoom runs below, so the choice is in place by then.
        if (CCamera* camera = g_CM.GetCamera(view->cameraId); camera != nullptr)
            camera->m_keepAtRoomEnd = room->m_persistent;
    }
    if (g_RunnerState.newRuntime) g_CM.EndRoom();
    UpdateActiveLists();
    room->RemoveMarked(false);
    // The end events run with no request pending. The saved one is put back afterwards and
    // replaces any request those events made: with 3 pending, it is 3 again whatever they set.
    int32_t pending = g_RunnerState.newRoom;
    g_RunnerState.newRoom = ROOM_NONE;
    g_EffectsManager.ExecuteEffectEventsForRoom("room_end", nullptr, false);
    Perform_Event_All(EVENT_OTHER, OTHER_ROOM_END);
    UpdateAndRemoveMarked();
    if (gameEnd) {
        Perform_Event_All(EVENT_OTHER, OTHER_GAME_END);
        room->CleanPersistent();
        UpdateAndRemoveMarked();
    }
    g_RunnerState.newRoom = pending;
    ParticleSystem_RemoveAllFromLayers();
    DeleteAllVirtualKeys();
    room->UpdateActive();

    PersistentCarry_Reset(kCarrySlots);
    for (CInstance* instance = room->m_Active.m_pFirst; instance != nullptr; instance = instance->m_pNext) {
        // Done for every active instance, carried or not; StartRoom and BringCarriedInstance
        // rebuild the bodies.
        instance->DestroyPhysicsBody();
        // True unless the persistent bit is the only one set of these four. A persistent instance
        // that is also deactivated has two bits set and is not carried.
        if ((instance->m_Instflags & (INSTANCE_PROVISIONALLY_DEAD | INSTANCE_DEACTIVATED | INSTANCE_MARKED |
                                      INSTANCE_PERSISTENT)) != INSTANCE_PERSISTENT) {
            continue;
        }
        if (g_PersistentCarry.count >= static_cast<int32_t>(g_PersistentCarry.instances.size())) {
            g_PersistentCarry.instances.resize(
                static_cast<size_t>(g_PersistentCarry.count + 1 + kCarryGrowth), nullptr);
            g_PersistentCarry.layerNames.resize(
                static_cast<size_t>(g_PersistentCarry.count + 1 + kCarryGrowth), nullptr);
        }
        CLayer* layer = CLayerManager::GetLayerFromID(room, instance->m_nLayerID);
        // Only a named, non-dynamic layer is remembered. The name is copied because the layer may
        // go away with its room before the next room reads it.
        bool named = layer != nullptr && !layer->m_dynamic && layer->m_pName != nullptr;
        g_PersistentCarry.instances[static_cast<size_t>(g_PersistentCarry.count)] = instance;
        g_PersistentCarry.layerNames[static_cast<size_t>(g_PersistentCarry.count)] =
            named ? ZVStrDup(layer->m_pName) : nullptr;
        ++g_PersistentCarry.count;
    }
    // A second pass, because the loop above follows m_pNext and must not have instances unlinked
    // under it. It has to come before the room is deleted, so that the carried instances outlive
    // it.
    for (int32_t i = 0; i < g_PersistentCarry.count; ++i)
        room->RemovePersistentInstance(g_PersistentCarry.instances[static_cast<size_t>(i)]);
    UpdateAndRemoveMarked();

    if (room->m_persistent) {
        for (CInstance* instance = room->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if ((instance->m_Instflags & (INSTANCE_PERSISTENT | INSTANCE_MARKED | INSTANCE_DEACTIVATED |
                                          INSTANCE_PROVISIONALLY_DEAD)) != 0) {
                continue;
            }
            // Saved around RemoveInstance, so the instance still knows its layer when the kept
            // room starts again.
            int32_t layerId = instance->m_nLayerID;
            CLayerManager::RemoveInstance(room, instance);
            instance->m_nLayerID = layerId;
            if (instance->m_pObject != nullptr) instance->m_pObject->RemoveInstance(instance);
            // Searches by pointer, not just by id, so that only this instance's entry goes.
            // eDelete_None leaves the instance itself alive, as the kept room still owns it. The
            // loop must stop after the deletion because the node's link is gone.
            for (HashNode<CInstance>* node = CInstance::ms_ID2Instance.BucketOf(instance->i_id).m_pFirst;
                 node != nullptr; node = node->m_pNext) {
                if (node->m_pObj == instance) {
                    CInstance::ms_ID2Instance.DeleteNode(node, eDelete_None);
                    break;
                }
            }
        }
        CLayerManager::CleanRoomLayerRuntimeData(room);
        CleanCollisions();
    } else {
        CLayerManager::CleanRoomLayerRuntimeData(room);
        // An emptied slot makes the next StartRoom for this index a first visit, and no slot is
        // left pointing at the deleted room.
        for (CRoom*& slot : g_RoomTable.live) {
            if (slot == room) slot = nullptr;
        }
        delete room;
        Run_Room_Set(nullptr);
        CleanCollisions();
    }
}

// EndRoom must come first, as it fills the carry list that StartRoom empties.
void SwitchRoom(int32_t index) {
    EndRoom(false);
    StartRoom(index, false);
}

// Acts on the pending request and answers true only when the game is to stop. A restart, a load or
// a room change answers false, so the game goes on.
bool DoAStep_CheckRoomChange() {
    switch (g_RunnerState.newRoom) {
        case ROOM_NONE:
            return false;
        case ROOM_ENDGAME:
        case ROOM_ABORTGAME:
            g_RunnerState.running = false;
            return true;
        case ROOM_RESTARTGAME:
            Run_EndGame();
            // The pads still connected are announced again to the game that starts.
            GamePadRestart();
            StartGame();
            return false;
        case ROOM_LOADGAME:
            // Only drops the request and clears the input state; no room is ended or started here.
            g_RunnerState.newRoom = ROOM_NONE;
            IO_Clear();
            return false;
        default:
            SwitchRoom(g_RunnerState.newRoom);
            return false;
    }
}
