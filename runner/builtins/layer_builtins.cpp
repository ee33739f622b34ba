// The layer builtins: listing, creating, destroying, moving and configuring the layers of the
// target room (a room scripts may name before it runs, else the current room) and moving
// elements between layers. A layer argument is a name (the first layer of that name in depth
// order, ignoring case) or a layer id.
#include <strings.h>

#include <cstdio>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/layer_builtin_args.h"
#include "runner/builtins/layer_element_builtins.h"
#include "runner/builtins/layer_sequence_builtins.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/object/instance.h"
#include "runner/object/instance_queue.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"
#include "runner/render/transform_3d.h"

using CLayerManager::GetTargetRoomObj;

// A string argument is taken as a name, so the text "12" looks for a layer called 12 and not for
// id 12; every other kind is read as an id. The parameter argument only picks the branch, while
// the value itself is read from args[index], so a caller must pass args[index] as argument, the
// way LayerArgument does. A null room or an argument that matches nothing gives null.
CLayer* FindLayer(CRoom* room, const RValue& argument, int index, const RValue* args) {
    if (room == nullptr) return nullptr;
    if (argument.Kind() == VALUE_STRING) {
        const char* name = ZVGetString(args, index);
        if (name == nullptr) return nullptr;
        // List order settles which layer wins when several share a name: the first match is
        // returned, and the later ones can be reached only by id. Layers without a name are
        // stepped over because strcasecmp needs two real strings.
        for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext)
            if (layer->m_pName != nullptr && strcasecmp(layer->m_pName, name) == 0) return layer;
        return nullptr;
    }
    return CLayerManager::GetLayerFromID(room, ZVGetInt32(args, index));
}

// The target room is looked up anew on each call. A null room comes back as a null layer, which is
// why a builtin such as layer_destroy can test the layer alone before it uses the room.
CLayer* LayerArgument(const RValue* args, int index) {
    return FindLayer(GetTargetRoomObj(), args[index], index, args);
}

namespace {

// Replaces result with a new script array holding the ids in the order given. An empty vector
// gives an array of length 0, so a caller that wants a marker for "nothing found" has to put it in
// the vector first, as layer_get_id_at_depth does with -1.
void SetIdArray(RValue& result, const std::vector<int32_t>& ids) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // The array is stamped with the current array owner before it is filled and handed out.
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    // The length must be set before the loop, which writes straight into m_Array by index. Only
    // val is written there; the kind of each slot stays as SetLength left it.
    array->SetLength(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) array->m_Array[i].val = ids[i];
    // The old value is released while its kind and payload still belong together. Storing the
    // array pointer first would lose the old payload and make the release act on the new array.
    FREE_RValue(&result);
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
}

// Setters and getters of one layer field: (layer, value) and (layer).
template <typename Apply>
void LayerSetter(RValue& result, int argc, RValue* args, const char* message, Apply apply) {
    // The answer is -1 whether or not the layer was found, since apply only changes the layer. A
    // script therefore cannot tell from the result that the set succeeded. A layer that is not
    // found is passed over without a console line.
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, message)) return;
    // The layer is resolved before apply runs, so the lambdas read argument 1 only when there is a
    // layer to store it in.
    CLayer* layer = LayerArgument(args, 0);
    if (layer != nullptr) apply(layer);
}

// The preset is written first and stays as the answer on a wrong argument count or an unknown
// layer. With a preset of 0, as for layer_get_x, a missing layer reads the same as a layer at
// offset 0; layer_exists tells the two apart.
template <typename Read>
void LayerGetter(RValue& result, int argc, RValue* args, double preset, const char* message, Read read) {
    SetNumber(result, preset);
    if (!CheckArgCountOr(argc, 1, message)) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer != nullptr) SetNumber(result, read(layer));
}

}  // namespace

// Accepts a name only, unlike the builtins that go through LayerArgument, and repeats the same
// search: first match in list order, ignoring case. No match leaves -1 and prints nothing, so
// scripts can use it as a quiet test.
void F_LayerGetID(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_id() - wrong number of arguments")) return;
    CRoom* room = GetTargetRoomObj();
    const char* name = ZVGetString(args, 0);
    if (room == nullptr || name == nullptr) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (layer->m_pName != nullptr && strcasecmp(layer->m_pName, name) == 0) {
            SetNumber(result, layer->m_id);
            return;
        }
    }
}

// Several layers may share a depth, so the answer is an array of ids in list order, not a single
// number. Layers marked m_dynamic are left out, as they are in layer_get_all.
void F_LayerGetIDAtDepth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (!CheckArgCountOr(argc, 1, "layer_get_id_at_depth() - takes a single argument")) return;
    int32_t depth = ZVGetInt32(args, 0);
    std::vector<int32_t> ids;
    if (CRoom* room = GetTargetRoomObj(); room != nullptr) {
        for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext)
            if (!layer->m_dynamic && layer->m_depth == depth) ids.push_back(layer->m_id);
    }
    // After a valid call the array has at least one entry: a depth without layers, or a missing
    // room, gives [-1]. Two layers with ids 3 and 7 at the depth give [3, 7]. Scripts can read
    // entry 0 without testing the length.
    if (ids.empty()) ids.push_back(-1);
    SetIdArray(result, ids);
}

// Unlike the LayerGetter builtins, this one reports an unknown layer on the console. The line
// matters because -1 is also a valid depth, so the result alone does not show the failure.
void F_LayerGetDepth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_depth() - wrong number of arguments")) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_get_depth() - layer not found in current room\n");
        return;
    }
    SetNumber(result, layer->m_depth);
}

// The name is optional. With one argument the layer is first added with a null name and then
// renamed from its id, because the id is not known until AddLayer has returned. The answer is the
// id of the new layer, or -1 when it could not be made.
void F_LayerCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (argc < 1) {
        ZVError("layer_create() - must have at least 1 argument");
        return;
    }
    int32_t depth = ZVGetInt32(args, 0);
    const char* name = argc >= 2 ? ZVGetString(args, 1) : nullptr;
    CLayer* layer = CLayerManager::AddLayer(GetTargetRoomObj(), depth, name);
    if (layer == nullptr) {
        ZVError("layer_create() - can't create layer");
        return;
    }
    if (argc < 2) {
        char generated[32];
        // The id is written in hexadecimal: id 26 gives "_layer_1a". The prefix, the underscore
        // and at most eight digits take 15 characters and the terminator, well within the 32
        // bytes.
        snprintf(generated, sizeof(generated), "%s_%x", "_layer", static_cast<uint32_t>(layer->m_id));
        CLayerManager::RenameLayer(layer, generated);
    }
    SetNumber(result, layer->m_id);
}

// The layer is resolved by name or id, but the removal goes by its id. An unknown layer gives a
// console line and not a script error, and the answer is -1 in both cases.
void F_LayerDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_destroy() - wrong number of arguments")) return;
    CRoom* room = GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_destroy() - layer not found in current room\n");
        return;
    }
    CLayerManager::RemoveLayer(room, layer->m_id);
}

// Removes the instance elements and leaves backgrounds, sprites, tiles and the other kinds in
// place, so the layer itself survives. The answer is -1 on success as well.
void F_LayerDestroyInstances(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_destroy_instances() - takes one argument")) return;
    CRoom* room = GetTargetRoomObj();
    if (room == nullptr) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_destroy_instances() - can't find specified layer\n");
        return;
    }
    CLayerElementBase* element = layer->m_pFirstElement;
    while (element != nullptr) {
        if (element->m_type != LAYER_ELEMENT_INSTANCE) {
            element = element->m_pNext;
            continue;
        }
        // The neighbour has to be read before the removal, since the element must not be touched
        // afterwards. Going on from the previous element also picks up whatever now follows it.
        // With a background, instance A and instance B, removing A resumes at the background's
        // next element, B; with no previous element the walk resumes at the new head of the list.
        CLayerElementBase* previous = element->m_pPrev;
        CLayerManager::RemoveElement(room, layer, element, true);
        element = previous != nullptr ? previous->m_pNext : layer->m_pFirstElement;
    }
}

// Works in two ways. In the running room the live instance is moved from its old layer to the new
// one; in any other room only the stored instance elements are changed, found by instance id. In
// both cases an existing placement is taken away first, so that the instance does not end up on
// two layers. The answer stays -1 on success.
void F_LayerAddInstance(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "layer_add_instance() - wrong number of arguments")) return;
    CRoom* room = GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    if (room == nullptr || layer == nullptr) {
        ZVError("layer_add_instance() - could not find specified layer in current room");
        return;
    }
    int32_t id = ZVGetInt32(args, 1);
    if (room == g_RunnerState.runRoom) {
        CInstance* instance = CInstance::Find(id);
        if (instance == nullptr) {
            ZVError("layer_add_instance() - could not find specified instance");
            return;
        }
        // The flag says whether m_nLayerID means anything, so it is tested before the id is used.
        if ((instance->m_Instflags & INSTANCE_ON_LAYER) != 0) {
            CLayer* current = CLayerManager::GetLayerFromID(room, instance->m_nLayerID);
            if (current != nullptr) {
                CLayerManager::RemoveInstanceFromLayer(room, current, instance);
            } else {
                // The recorded layer is no longer in the room, so there is no list to take the
                // instance out of. The flag and the id are cleared together to leave the instance
                // plainly on no layer before it is added to the new one.
                instance->m_Instflags &= ~static_cast<uint32_t>(INSTANCE_ON_LAYER);
                instance->m_nLayerID = -1;
            }
        }
        CLayerManager::AddInstanceToLayer(room, layer, instance);
        return;
    }
    // No live instance is looked up for a room that is not running. The room's own lookup maps the
    // instance id to its element, and a missing entry means that the instance has not been placed
    // yet.
    auto* stored = room->m_InstanceElementLookup.FindElement(id);
    CLayerInstanceElement* previous = stored != nullptr ? stored->v : nullptr;
    // The old element is removed only when the room still resolves its layer's id to that very
    // layer object; matching the id alone would also accept a different layer with the same id.
    if (previous != nullptr && previous->m_pLayer != nullptr &&
        CLayerManager::GetLayerFromID(room, previous->m_pLayer->m_id) == previous->m_pLayer) {
        CLayerManager::RemoveStorageInstanceFromLayer(room, previous->m_pLayer, id);
    }
    CLayerInstanceElement* element = CLayerManager::GetNewInstanceElement();
    element->m_instanceID = id;
    // The element takes the current counter value and the counter then moves on: at 40, the
    // element gets 40 and the next one 41. The id must be in place before the element is added to
    // the layer.
    element->m_id = CLayerManager::g_State.currentElementId++;
    CLayerManager::AddElementToLayer(room, layer, element, false);
}

// The second argument may be an instance id or an object index, and its size decides which. An
// instance is checked through its own record, an object by walking the layer's elements for an
// instance of it or of a descendant.
void F_LayerHasInstance(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetBool(result, false);
    if (!CheckArgCountOr(argc, 2, "layer_has_instance() - wrong number of arguments")) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_has_instance() - could not find specified layer in current room\n");
        return;
    }
    int32_t id = ZVGetInt32(args, 1);
    // Values above 99999 are taken as instance ids and the rest as object indices: 100001 asks
    // about one instance, 12 about any instance of object 12.
    if (id > 99999) {
        CInstance* instance = CInstance::Find(id);
        if (instance == nullptr) {
            dbg_csol->Output("layer_has_instance() - could not find specified instance\n");
            return;
        }
        // Both halves are needed: m_nLayerID counts only while the on-layer flag is set.
        SetBool(result,
                (instance->m_Instflags & INSTANCE_ON_LAYER) != 0 && instance->m_nLayerID == layer->m_id);
        return;
    }
    for (CLayerElementBase* element = layer->m_pFirstElement; element != nullptr;
         element = element->m_pNext) {
        if (element->m_type != LAYER_ELEMENT_INSTANCE) continue;
        CInstance* instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
        // An instance element may have no live instance attached. The stored branch of
        // layer_add_instance, for one, fills in only the instance id, and such elements cannot
        // match an object.
        if (instance == nullptr) continue;
        if (instance->i_objectindex == id ||
            (instance->m_pObject != nullptr && instance->m_pObject->IsDecendentOf(id))) {
            SetBool(result, true);
            return;
        }
    }
}

// Written out in full where LayerSetter would do the same store, because an unknown layer is
// reported on the console here. The answer is -1 either way.
void F_LayerSetVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "layer_set_visible() - wrong number of arguments")) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_set_visible() - could not find specified layer in current room\n");
        return;
    }
    layer->m_visible = ZVGetBool(args, 1);
}

// An unknown layer answers 0, the same as a hidden one; only the console line tells them apart.
void F_LayerGetVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    if (!CheckArgCountOr(argc, 1, "layer_get_visible() - wrong number of arguments")) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_get_visible() - could not find specified layer in current room\n");
        return;
    }
    SetNumber(result, layer->m_visible ? 1 : 0);
}

// The quiet test for a layer: a name or an id both work, and a missing layer prints nothing. It
// looks in the target room, so the answer can change after layer_set_target_room.
void F_LayerExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    if (!CheckArgCountOr(argc, 1, "layer_exists() - wrong number of arguments")) return;
    SetNumber(result, LayerArgument(args, 0) != nullptr ? 1 : 0);
}

// The offset is read as a float, so 0.1 comes back from layer_get_x as roughly 0.100000001. The
// lambda captures args by reference, which is sound because LayerSetter runs it before returning.
void F_LayerX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerSetter(result, argc, args, "layer_x() - wrong number of arguments",
                [&](CLayer* layer) { layer->m_xoffset = ZVGetFloat(args, 1); });
}

void F_LayerY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerSetter(result, argc, args, "layer_y() - wrong number of arguments",
                [&](CLayer* layer) { layer->m_yoffset = ZVGetFloat(args, 1); });
}

void F_LayerGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerGetter(result, argc, args, 0, "layer_get_x() - wrong number of arguments",
                [](CLayer* layer) { return layer->m_xoffset; });
}

void F_LayerGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerGetter(result, argc, args, 0, "layer_get_y() - wrong number of arguments",
                [](CLayer* layer) { return layer->m_yoffset; });
}

// Only stores the speed; the layer's offset is not moved by this call.
void F_LayerHSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerSetter(result, argc, args, "layer_hspeed() - wrong number of arguments",
                [&](CLayer* layer) { layer->m_hspeed = ZVGetFloat(args, 1); });
}

void F_LayerVSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerSetter(result, argc, args, "layer_vspeed() - wrong number of arguments",
                [&](CLayer* layer) { layer->m_vspeed = ZVGetFloat(args, 1); });
}

void F_LayerGetHSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerGetter(result, argc, args, 0, "layer_get_hspeed() - wrong number of arguments",
                [](CLayer* layer) { return layer->m_hspeed; });
}

void F_LayerGetVSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerGetter(result, argc, args, 0, "layer_get_vspeed() - wrong number of arguments",
                [](CLayer* layer) { return layer->m_vspeed; });
}

// The script value is handed over as it came, without conversion to a number, so SetBeginScript
// decides which forms it accepts.
void F_LayerScriptBegin(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerSetter(result, argc, args, "layer_script_begin() - wrong number of arguments",
                [&](CLayer* layer) { layer->SetBeginScript(args[1]); });
}

void F_LayerScriptEnd(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerSetter(result, argc, args, "layer_script_end() - wrong number of arguments",
                [&](CLayer* layer) { layer->SetEndScript(args[1]); });
}

namespace {
// Takes a pointer to the member so that both script getters share one body. It cannot use
// LayerGetter, which answers numbers only, while a script slot holds a full script value.
void ScriptGetter(RValue& result, int argc, RValue* args, const char* message, RValue CLayer::*slot) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, message)) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) return;
    // The -1 preset is released before the copy, which overwrites result. Until the layer is known
    // to exist the preset stays, so every early return answers -1.
    FREE_RValue(&result);
    COPY_RValue(&result, &(layer->*slot));
}
}  // namespace

void F_LayerGetScriptBegin(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ScriptGetter(result, argc, args, "layer_get_script_begin() - wrong number of arguments",
                 &CLayer::m_beginScript);
}

void F_LayerGetScriptEnd(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ScriptGetter(result, argc, args, "layer_get_script_end() - wrong number of arguments",
                 &CLayer::m_endScript);
}

// The shader id is stored unchecked; -1 is the value layer_get_shader answers for a layer it
// cannot find.
void F_LayerShader(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerSetter(result, argc, args, "layer_shader() - wrong number of arguments",
                [&](CLayer* layer) { layer->m_shaderID = ZVGetInt32(args, 1); });
}

void F_LayerGetShader(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    LayerGetter(result, argc, args, -1, "layer_get_shader() - wrong number of arguments",
                [](CLayer* layer) { return layer->m_shaderID; });
}

// Stores the number without checking that such a room exists. The choice is shared state: it
// applies to later layer and element builtins until it is set again or reset.
void F_LayerSetTargetRoom(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CLayerManager::g_State.targetRoom = ZVGetInt32(args, 0);
}

void F_LayerGetTargetRoom(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, CLayerManager::g_State.targetRoom);
}

// Puts back -1, the value that selects no particular room, so layer arguments go to the current
// room again.
void F_LayerResetTargetRoom(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    CLayerManager::g_State.targetRoom = -1;
}

// A room without eligible layers gives an empty array, while a missing room leaves the number -1,
// so a script can tell the two apart by the type of the answer.
void F_LayerGetAll(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    SetNumber(result, -1);
    if (argc != 0) {
        ZVError("layer_get_all() - doesn't take any arguments");
        return;
    }
    CRoom* room = GetTargetRoomObj();
    if (room == nullptr) return;
    std::vector<int32_t> ids;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext)
        if (!layer->m_dynamic) ids.push_back(layer->m_id);
    SetIdArray(result, ids);
}

// Lists the ids of the elements of every kind in the layer's own order; layer_get_element_type
// tells the kinds apart. An empty layer gives an empty array and an unknown one -1.
void F_LayerGetAllElements(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_all_elements() - takes one argument")) return;
    if (GetTargetRoomObj() == nullptr) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_get_all_elements() - can't find specified layer\n");
        return;
    }
    std::vector<int32_t> ids;
    for (CLayerElementBase* element = layer->m_pFirstElement; element != nullptr; element = element->m_pNext)
        ids.push_back(element->m_id);
    SetIdArray(result, ids);
}

void F_LayerGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_name() - takes a layer name or ID")) return;
    if (GetTargetRoomObj() == nullptr) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_get_name() - can't find specified layer\n");
        return;
    }
    // A layer without a name answers an empty string, so a string result means that the layer was
    // found and the number -1 that it was not.
    ZVCreateString(&result, layer->m_pName != nullptr ? layer->m_pName : "");
}

// Moving a layer also moves its instances: each live one gets the new depth and is queued, so that
// the depth-dependent order can be brought up to date later. The other element kinds are not
// touched here.
void F_LayerDepth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "layer_depth() - wrong number of parameters")) return;
    CRoom* room = GetTargetRoomObj();
    if (room == nullptr) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_depth() - can't find specified layer\n");
        return;
    }
    int32_t depth = ZVGetInt32(args, 1);
    // With an unchanged depth nothing needs reordering, and returning here keeps the instances out
    // of the queue.
    if (depth == layer->m_depth) return;
    CLayerManager::ChangeLayerDepth(room, layer, depth, false);
    for (CLayerElementBase* element = layer->m_pFirstElement; element != nullptr;
         element = element->m_pNext) {
        if (element->m_type != LAYER_ELEMENT_INSTANCE) continue;
        CInstance* instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
        if (instance == nullptr) continue;
        instance->i_depth = static_cast<float>(depth);
        // The unique append keeps an instance from being queued twice when its layer changes depth
        // more than once before the queue is worked off.
        g_InstanceChangeDepth.AppendUnique(instance);
    }
}

namespace {
// The element of argument 0 in the target room, or null after the console line.
CLayerElementBase* ElementArgument(const RValue* args, const char* builtin, CRoom** roomOut) {
    CRoom* room = GetTargetRoomObj();
    if (room == nullptr) {
        dbg_csol->Output("%s() - room is invalid\n", builtin);
        return nullptr;
    }
    CLayerElementBase* element = CLayerManager::GetElementFromID(room, ZVGetInt32(args, 0));
    if (element == nullptr) dbg_csol->Output("%s() - can't find specified element\n", builtin);
    *roomOut = room;
    return element;
}
}  // namespace

void F_LayerGetElementLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_element_layer() - takes a single parameter")) return;
    CRoom* room = nullptr;
    CLayerElementBase* element = ElementArgument(args, "layer_get_element_layer", &room);
    // An element can be found and still have no layer, and then the -1 stays.
    if (element != nullptr && element->m_pLayer != nullptr) SetNumber(result, element->m_pLayer->m_id);
}

void F_LayerGetElementType(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, "layer_get_element_type() - takes a single parameter")) return;
    CRoom* room = nullptr;
    CLayerElementBase* element = ElementArgument(args, "layer_get_element_type", &room);
    // The answer is the raw kind number, the same value the LAYER_ELEMENT_ constants are compared
    // with.
    if (element != nullptr) SetNumber(result, element->m_type);
}

void F_LayerElementMove(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "layer_element_move() - takes two parameters")) return;
    CRoom* room = nullptr;
    CLayerElementBase* element = ElementArgument(args, "layer_element_move", &room);
    if (element == nullptr) return;
    // The target layer is taken by id only, so a layer name does not work here as it does in the
    // layer builtins. It is looked up in the element's own room, which means that an element
    // cannot be moved between rooms.
    CLayer* target = CLayerManager::GetLayerFromID(room, ZVGetInt32(args, 1));
    if (target == nullptr) {
        dbg_csol->Output("layer_element_move() - can't find target layer\n");
        return;
    }
    CLayerManager::MoveElement(room, element, target);
}

// Sets the switch and the depth in one call. The depth is stored even when the switch is turned
// off, and it is read as a whole number before it becomes a float.
void F_LayerForceDrawDepth(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (!CheckArgCountOr(argc, 2, "layer_force_draw_depth() - takes two parameters")) return;
    CLayerManager::g_State.forceDepth = ZVGetBool(args, 0);
    CLayerManager::SetForcedDepth(static_cast<float>(ZVGetInt32(args, 1)));
}

void F_LayerIsDrawDepthForced(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, CLayerManager::g_State.forceDepth ? 1 : 0);
}

void F_LayerGetForcedDepth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, CLayerManager::g_State.forcedDepth);
}

// Binds the script names to the functions above. The number after each function is its argument
// count and has to agree with the count the body tests, so change both together.
void InitLayerFunctions() {
    Function_Add("layer_get_id", F_LayerGetID, 1, true);
    Function_Add("layer_get_id_at_depth", F_LayerGetIDAtDepth, 1, true);
    Function_Add("layer_get_depth", F_LayerGetDepth, 1, true);
    // Listed with 2 although one argument is enough: the body makes up a name when the second is
    // missing.
    Function_Add("layer_create", F_LayerCreate, 2, true);
    Function_Add("layer_destroy", F_LayerDestroy, 1, true);
    Function_Add("layer_destroy_instances", F_LayerDestroyInstances, 1, true);
    Function_Add("layer_add_instance", F_LayerAddInstance, 2, true);
    Function_Add("layer_has_instance", F_LayerHasInstance, 2, true);
    Function_Add("layer_set_visible", F_LayerSetVisible, 2, true);
    Function_Add("layer_get_visible", F_LayerGetVisible, 1, true);
    Function_Add("layer_exists", F_LayerExists, 1, true);
    Function_Add("layer_x", F_LayerX, 2, true);
    Function_Add("layer_y", F_LayerY, 2, true);
    Function_Add("layer_get_x", F_LayerGetX, 1, true);
    Function_Add("layer_get_y", F_LayerGetY, 1, true);
    Function_Add("layer_hspeed", F_LayerHSpeed, 2, true);
    Function_Add("layer_vspeed", F_LayerVSpeed, 2, true);
    Function_Add("layer_get_hspeed", F_LayerGetHSpeed, 1, true);
    Function_Add("layer_get_vspeed", F_LayerGetVSpeed, 1, true);
    Function_Add("layer_script_begin", F_LayerScriptBegin, 2, true);
    Function_Add("layer_script_end", F_LayerScriptEnd, 2, true);
    Function_Add("layer_shader", F_LayerShader, 2, true);
    Function_Add("layer_get_script_begin", F_LayerGetScriptBegin, 1, true);
    Function_Add("layer_get_script_end", F_LayerGetScriptEnd, 1, true);
    Function_Add("layer_get_shader", F_LayerGetShader, 1, true);
    Function_Add("layer_set_target_room", F_LayerSetTargetRoom, 1, true);
    Function_Add("layer_get_target_room", F_LayerGetTargetRoom, 0, true);
    Function_Add("layer_reset_target_room", F_LayerResetTargetRoom, 0, true);
    Function_Add("layer_get_all", F_LayerGetAll, 0, true);
    Function_Add("layer_get_all_elements", F_LayerGetAllElements, 1, true);
    Function_Add("layer_get_name", F_LayerGetName, 1, true);
    Function_Add("layer_depth", F_LayerDepth, 2, true);
    Function_Add("layer_get_element_layer", F_LayerGetElementLayer, 1, true);
    Function_Add("layer_get_element_type", F_LayerGetElementType, 1, true);
    Function_Add("layer_element_move", F_LayerElementMove, 2, true);
    Function_Add("layer_force_draw_depth", F_LayerForceDrawDepth, 2, true);
    Function_Add("layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0, true);
    Function_Add("layer_get_forced_depth", F_LayerGetForcedDepth, 0, true);
    // Background elements (layer_element_builtins.cpp).
    RegisterLayerElementFunctions();  // the background and sprite elements and the layers' instances
                                      // (layer_element_builtins.cpp)
    // Tilemaps (layer_tilemap_builtins.cpp), with the tileset queries among them.
    RegisterTilemapElementFunctions();  // the tilemap elements and their cells (layer_tilemap_builtins.cpp)
    RegisterTilesetTextureFunctions();
    RegisterTilesetNameFunctions();  // the tileset name (resource_query_builtins.cpp)
    RegisterTilemapFunctions();      // the tilemaps' settings and the tile words (layer_tilemap_builtins.cpp)
    // Tile elements.
    RegisterLayerTileFunctions();  // the tile elements and the instance element (layer_element_builtins.cpp)
    // Sequence elements (layer_sequence_builtins.cpp).
    RegisterLayerSequenceFunctions();  // the sequence elements (layer_sequence_builtins.cpp)
}
