// The layer manager as instances see it: finding a room's layers by id and name, and putting
// instances on layers. Minimal form: the layer system replaces it; until then an instance is
// placed on a layer only when it is created on one explicitly.
#pragma once

#include <cstdint>

class CInstance;
class CLayer;
class CRoom;

namespace CLayerManager {
// Places an instance that is not on a layer yet: nothing in this form.
void AddInstance(CRoom* room, CInstance* instance);
// Puts the instance on the layer: its layer id, and the on-a-layer bit.
void AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);
// Takes the instance off its layer.
void RemoveInstance(CRoom* room, CInstance* instance);
CLayer* GetLayerFromID(CRoom* room, int32_t id);
CLayer* GetLayerFromName(CRoom* room, const char* name);
}  // namespace CLayerManager
