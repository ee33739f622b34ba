#include "runner/object/layer_manager.h"

#include <cstring>

#include "runner/object/instance.h"
#include "runner/object/room.h"

void CLayerManager::AddInstance(CRoom*, CInstance*) {}

void CLayerManager::AddInstanceToLayer(CRoom*, CLayer* layer, CInstance* instance) {
    if (layer == nullptr || instance == nullptr) return;
    instance->m_nLayerID = layer->m_id;
    instance->m_Instflags |= INSTANCE_ON_LAYER;
}

void CLayerManager::RemoveInstance(CRoom*, CInstance* instance) {
    if (instance != nullptr) instance->m_Instflags &= ~INSTANCE_ON_LAYER;
}

CLayer* CLayerManager::GetLayerFromID(CRoom* room, int32_t id) {
    if (room == nullptr) return nullptr;
    for (CLayer* layer : room->m_Layers) {
        if (layer->m_id == id) return layer;
    }
    return nullptr;
}

CLayer* CLayerManager::GetLayerFromName(CRoom* room, const char* name) {
    if (room == nullptr || name == nullptr) return nullptr;
    for (CLayer* layer : room->m_Layers) {
        if (strcmp(layer->m_name.c_str(), name) == 0) return layer;
    }
    return nullptr;
}
