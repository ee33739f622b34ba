// The layer arguments of the layer builtins: a layer is named by its id or by its name (the
// first layer of that name in depth order, ignoring case).
#pragma once

#include "runner/core/rvalue.h"

struct CLayer;
class CRoom;

// The layer that argument `index` names in the room, or null.
CLayer* FindLayer(CRoom* room, const RValue& argument, int index, const RValue* args);
// The layer named by argument `index` in the target room (the room set with
// layer_set_target_room, else the current room), or null.
CLayer* LayerArgument(const RValue* args, int index);
