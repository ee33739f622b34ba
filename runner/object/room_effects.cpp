// The effects manager's work with rooms: effects attached to layers at game start (from the room
// data's descriptions, or for layers named "effect_..." and "filter_..."), stepped once a frame,
// told of room start and end, and taken off at game end.
#include <cstring>
#include <string>

#include "runner/core/global_objects.h"
#include "runner/core/runner_state.h"
#include "runner/draw/effects.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"

namespace {

constexpr const char kSingleLayerMember[] = "kfAffectsSingleLayerOnly";

// Compares the first 7 characters, underscore included and case-sensitive; a layer without a name
// is no effect layer.
bool NamesAnEffectLayer(const char* name) {
    return name != nullptr && (strncmp(name, "effect_", 7) == 0 || strncmp(name, "filter_", 7) == 0);
}

// Every room the game has: the rooms of the data and the running copies.
template <typename Fn>
void ForEachRoom(Fn&& fn) {
    for (int32_t i = 0; i < Room_Number(); ++i) {
        if (CRoom* room = Room_Data(i)) fn(room);
    }
    for (CRoom* room : g_RoomTable.live) {
        if (room != nullptr) fn(room);
    }
}

// The instance becomes the layer's effect.
void Attach(CRoom* room, CLayer* layer, EffectInstance* instance) {
    RValue value;
    value.pObj = instance;
    value.flags = 0;
    value.kind = VALUE_STRUCT;
    layer->SetEffect(&value);
    // Stepping, events and cleaning walk the room's id list rather than its layers, so an effect
    // whose layer is not recorded here would be neither stepped nor taken off by them.
    room->AddEffectLayerID(layer->m_id);
}

}  // namespace

void EffectsManager::Init() {
    // Further calls do nothing until Clean lowers the flag again.
    if (m_initialised) return;
    if (m_pSelfInstance != nullptr) RemoveGlobalObject(m_pSelfInstance);
    m_pSelfInstance = CInstance::Alloc(0.0f, 0.0f, 0, g_ObjectRegistry.dummyObjectIndex, false);
    AddGlobalObject(m_pSelfInstance);
    SetupEffectInfo();
    m_initialised = true;
}

void EffectsManager::SetupEffectInfo() {
    for (int32_t i = 0; i < Room_Number(); ++i) {
        CRoom* room = Room_Data(i);
        if (room == nullptr) continue;
        for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
            if (layer->m_pEffectInfo == nullptr) {
                if (!NamesAnEffectLayer(layer->m_pName)) continue;
                // The effect's name is the layer's with an underscore in front: a layer "filter_x"
                // asks for "_filter_x", the same name SetupLayerEffect creates the instance from.
                GetEffectInfo(("_" + std::string(layer->m_pName)).c_str());
            }
            SetupLayerEffect(room, layer);
        }
    }
}

void EffectsManager::SetupRoomEffects(CRoom* room) {
    if (room == nullptr) room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext)
        SetupLayerEffect(room, layer);
}

void EffectsManager::SetupLayerEffect(CRoom* room, CLayer* layer) {
    if (room == nullptr) room = g_RunnerState.runRoom;
    if (room == nullptr || layer == nullptr) return;
    // A description on the layer decides alone; the layer's name counts only when there is none.
    const CLayerEffectInfo* info = layer->m_pEffectInfo;
    if (info != nullptr) {
        EffectInstance* instance = CreateNewEffectInstance(info->m_pName);
        if (instance == nullptr) return;
        Attach(room, layer, instance);
        for (int32_t p = 0; p < info->m_numParams; ++p) {
            const CLayerEffectParam& param = info->m_pParams[p];
            // SetParam gets an untyped pointer, so the array chosen here has to match the type
            // passed with it: texts for samplers, floats for the rest.
            const void* values = param.type == eEPT_Sampler ? static_cast<const void*>(param.texts)
                                                            : static_cast<const void*>(param.floats);
            instance->SetParam(param.name, param.type, param.count, values);
        }
        SetObjectVar(instance->m_pHost, kSingleLayerMember,
                     Int32Value(info->m_bAffectsSingleLayerOnly ? 1 : 0));
        return;
    }
    // A named layer that already has an effect is left alone, so setting up a room again does not
    // replace it. Layers with a description do get a new instance each time.
    if (!NamesAnEffectLayer(layer->m_pName) || layer->m_effect.Kind() != VALUE_UNDEFINED) return;
    EffectInstance* instance = CreateNewEffectInstance(("_" + std::string(layer->m_pName)).c_str());
    if (instance != nullptr) Attach(room, layer, instance);  // not single-layer: made so
}

void EffectsManager::CleanLayerEffect(CRoom*, CLayer* layer) {
    // Leaves the layer's id in the room's list, because CleanRoomEffects is walking that list when
    // it calls this and empties it afterwards.
    if (layer != nullptr) layer->SetEffect(nullptr);
}

void EffectsManager::CleanRoomEffects(CRoom* room) {
    if (room == nullptr) room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    for (int32_t id : room->m_EffectLayerIds) CleanLayerEffect(room, CLayerManager::GetLayerFromID(room, id));
    room->ClearEffectLayerIDs();
}

void EffectsManager::ClearEffectsFromRooms() {
    ForEachRoom([this](CRoom* room) { CleanRoomEffects(room); });
}

void EffectsManager::StepEffectsForRoom(CRoom* room) {
    if (room == nullptr) room = g_RunnerState.runRoom;
    if (room != nullptr) {
        for (int32_t id : room->m_EffectLayerIds) {
            CLayer* layer = CLayerManager::GetLayerFromID(room, id);
            if (layer == nullptr) continue;
            // A switch requested during the frame takes effect only here, and it is taken over for
            // invisible layers too.
            layer->m_effectEnabled = layer->m_effectToBeEnabled;
            if (!layer->m_visible || !layer->m_effectEnabled || !IsRValueAnEffect(&layer->m_effect)) continue;
            auto* instance = static_cast<EffectInstance*>(layer->m_effect.pObj);
            if (instance->m_lastStepFrame == m_frameCounter) continue;  // shared by layers: one step
            CallObjectFunc(instance->m_pHost, "step", 0, nullptr);
            // With the counter at 10, the first of two layers sharing an instance steps it and
            // stores 10, and the second then finds 10 and skips it. The counter moves on at the
            // end of each call, so the next call steps it again.
            instance->m_lastStepFrame = m_frameCounter;
        }
    }
    // Done even when there is no room, so old surfaces and the frame count do not depend on one
    // running.
    CleanupOldTempSurfaces();
    ++m_frameCounter;
}

void EffectsManager::ExecuteEffectEventsForRoom(const char* method, CRoom* room, bool visibleOnly) {
    if (room == nullptr) room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    // Walks a copy of the ids, because the called method may run code that adds or removes effect
    // layers and so changes the room's own list.
    for (int32_t id : std::vector<int32_t>(room->m_EffectLayerIds)) {
        CLayer* layer = CLayerManager::GetLayerFromID(room, id);
        // Layers are looked up again by id each time, so one that is gone by its turn is passed
        // over.
        if (layer == nullptr || (visibleOnly && !layer->m_visible) || !IsRValueAnEffect(&layer->m_effect))
            continue;
        CallObjectFunc(static_cast<EffectInstance*>(layer->m_effect.pObj)->m_pHost, method, 0, nullptr);
    }
}

void EffectsManager::Clean() {
    // The effects come off the layers first, while the manager's own instance is still registered.
    // Lowering the flag at the end lets Init set everything up again.
    ClearEffectsFromRooms();
    if (m_pSelfInstance != nullptr) RemoveGlobalObject(m_pSelfInstance);
    m_pSelfInstance = nullptr;
    FreeTempSurfaces();
    m_initialised = false;
}
