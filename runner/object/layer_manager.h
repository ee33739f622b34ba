// The layer manager: owns every layer and layer element (pooled, numbered, recycled), links
// layers into a room in depth order and elements into a layer in draw order, puts instances on
// layers, builds a room's layers from its layer records, gives the elements their run-time data
// while the room runs, and copies layers between rooms.
#pragma once

#include <cstdint>

#include "runner/object/layer.h"

class CInstance;
class CRoom;

namespace CLayerManager {

struct State {
    bool initialised = false;
    int32_t currentElementId = 0;
    int32_t currentLayerId = 0;
    int32_t layerIdWatermark = 0;
    int32_t targetRoom = -1;
    bool forceDepth = false;
    float forcedDepth = 0.0f;
    uint32_t tiledataMask = 0x7FFFFFFF;
};
extern State g_State;

void Init();
void Close();
void OnRoomStart();
void SetLayerIndexWatermark(int32_t watermark);

// Layers.
CLayer* AddLayer(CRoom* room, int32_t depth, const char* name);
CLayer* AddDynamicLayer(CRoom* room, int32_t depth);
void InsertLayerIntoActiveList(CRoom* room, CLayer* layer);
void RenameLayer(CLayer* layer, const char* name);
void RemoveLayer(CRoom* room, int32_t id, bool flag = false);
CLayer* GetLayerFromID(CRoom* room, int32_t id);
CLayer* GetLayerFromName(CRoom* room, const char* name);
int32_t GetLayerDepth(CRoom* room, int32_t id);
CLayer* GetLayerWithDepth(CRoom* room, int32_t depth, bool dynamicOnly);
int32_t GetNumLayersInRoom(CRoom* room);
CLayer* GetNthLayerInRoom(CRoom* room, int32_t n);
void ChangeLayerDepth(CRoom* room, CLayer* layer, int32_t depth, bool mergeDynamic);
void ChangeLayerDepth(CRoom* room, int32_t layerId, int32_t depth, bool mergeDynamic);

// Elements.
CLayerElementBase* GetNewElement(int32_t kind);
inline CLayerBackgroundElement* GetNewBackgroundElement() {
    return static_cast<CLayerBackgroundElement*>(GetNewElement(LAYER_ELEMENT_BACKGROUND));
}
inline CLayerInstanceElement* GetNewInstanceElement() {
    return static_cast<CLayerInstanceElement*>(GetNewElement(LAYER_ELEMENT_INSTANCE));
}
inline CLayerOldTilemapElement* GetNewOldTilemapElement() {
    return static_cast<CLayerOldTilemapElement*>(GetNewElement(LAYER_ELEMENT_OLD_TILEMAP));
}
inline CLayerSpriteElement* GetNewSpriteElement() {
    return static_cast<CLayerSpriteElement*>(GetNewElement(LAYER_ELEMENT_SPRITE));
}
inline CLayerTilemapElement* GetNewTilemapElement() {
    return static_cast<CLayerTilemapElement*>(GetNewElement(LAYER_ELEMENT_TILEMAP));
}
inline CLayerParticleElement* GetNewParticleElement() {
    return static_cast<CLayerParticleElement*>(GetNewElement(LAYER_ELEMENT_PARTICLE));
}
inline CLayerTileElement* GetNewTileElement() {
    return static_cast<CLayerTileElement*>(GetNewElement(LAYER_ELEMENT_TILE));
}
inline CLayerSequenceElement* GetNewSequenceElement() {
    return static_cast<CLayerSequenceElement*>(GetNewElement(LAYER_ELEMENT_SEQUENCE));
}
// ceil(count / 32) empty slabs from the pool (none for a count of 0 or less), and back.
CTileSlabList GetTilesFromPool(int32_t count);
void ReturnTilesToPool(CTileSlabList& list);
void AddElementToLayer(CRoom* room, CLayer* layer, CLayerElementBase* element, bool atBack);
int32_t AddNewElement(CRoom* room, CLayer* layer, CLayerElementBase* element, bool buildRuntimeData);
int32_t AddNewElementAtDepth(CRoom* room, int32_t depth, CLayerElementBase* element, bool buildRuntimeData,
                             bool dynamicOnly);
void RemoveElement(CRoom* room, CLayer* layer, CLayerElementBase* element, bool destroyInstance);
void RemoveElement(CRoom* room, int32_t elementId, bool removeEmptyDynamicLayer, bool destroyInstance);
CLayerElementBase* GetElementFromID(CRoom* room, int32_t id, CLayer** layerOut = nullptr);
CLayerElementBase* GetElementFromName(CRoom* room, const char* name, CLayer** layerOut = nullptr);
// The same within one layer: a linear search of its elements in draw order.
CLayerElementBase* GetElementFromID(CLayer* layer, int32_t id);
CLayerElementBase* GetElementFromName(CLayer* layer, const char* name);
void MoveElement(CRoom* room, CLayerElementBase* element, CLayer* target);
CRoom* GetTargetRoomObj();
// The depth every layer draws at while forcing is on, limited to -16000..16000.
void SetForcedDepth(float depth);

// Instances on layers.
void AddInstance(CRoom* room, CInstance* instance);
void AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);
void UpdateInstanceActivation(CRoom* room, CInstance* instance);
void SortDeactivatedInstances(CLayer* layer);
void RemoveInstance(CRoom* room, CInstance* instance);
void RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance);
void RemoveStorageInstanceFromLayer(CRoom* room, CLayer* layer, int32_t instanceId);
void ChangeInstanceDepth(CRoom* room, CInstance* instance);
int32_t GetLayerIDForInstance(CRoom* room, int32_t instanceId);

// Layer records and run-time data.
// The value type of an effect parameter entry of a layer record (kind 0 number, 1 colour,
// 2 text), and, when both outputs are given, the bytes of one value and the values per entry:
// 0 -> type 1, 4 bytes, 1 value; 1 -> type 1, 4 bytes, 4 values; 2 -> type 4, 8 bytes, 1 value.
// Other kinds are taken as numbers.
int32_t ConvertFileEffectParamType(int32_t kind, int32_t* valueSize, int32_t* valuesPerEntry);
// Builds the room's layers from the layer list at a file offset; false when the list runs
// outside the file (the failure is recorded with the game data).
bool BuildRoomLayers(CRoom* room, uint32_t layerListOffset);
void BuildRoomLayerRuntimeData(CRoom* room);
void BuildElementRuntimeData(CRoom* room, CLayer* layer, CLayerElementBase* element);
// Lays the element's tile list out in slabs: tile i in slot i % 32 of slab i / 32.
void BuildOldTilemapElementRuntimeData(CRoom* room, CLayer* layer, CLayerOldTilemapElement* element);
void CleanRoomLayerRuntimeData(CRoom* room);
void CleanElementRuntimeData(CRoom* room, CLayerElementBase* element);
void CleanRoomLayers(CRoom* room);
void DuplicateRoomLayers(CRoom* destination, CRoom* source);

}  // namespace CLayerManager
