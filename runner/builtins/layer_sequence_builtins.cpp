// The sequence element builtins: creating and removing sequence elements on layers, placing them
// (position, angle, scales: a change makes the next step apply it even to a paused or finished
// instance) and steering and reading their sequence instances (head, direction, speed, pause and
// play). Registered at the end of the layer registrar (layer_builtins.cpp).
#include "runner/builtins/layer_sequence_builtins.h"
#include "runner/builtins/builtin_groups.h"

#include <algorithm>
#include <cmath>

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/layer_builtin_args.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/object/event_key.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/object/sequence_playback.h"
#include "runner/platform/console.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_track.h"

namespace {

// The sequence element of argument 0 in the target room, or null.
CLayerSequenceElement* ElementArgument(const RValue* args) {
    // No count check happens here: argument 0 is read straight away, so callers run CheckArgCount
    // first.
    return SequenceElementOf(CLayerManager::GetTargetRoomObj(), ZVGetInt32(args, 0));
}

// Null passes straight through, so a failed element lookup can be handed in without a test. The
// element holds an index rather than a pointer, so the instance is looked up afresh on each call
// and an index that no longer resolves also ends as null.
CSequenceInstance* InstanceOf(const CLayerSequenceElement* element) {
    return element != nullptr ? g_SequenceManager.GetInstanceFromID(element->m_instanceIndex) : nullptr;
}

// The instance of the element named by argument 0, with the count checked first.
CSequenceInstance* InstanceArgument(int argc, RValue* args, int wanted, const char* name) {
    // The count comes first because ElementArgument reads argument 0. A wrong count, a missing
    // element and an element without an instance all come back as the same null, and callers then
    // leave the default result they set beforehand.
    if (!CheckArgCount(argc, wanted, name)) return nullptr;
    return InstanceOf(ElementArgument(args));
}

// A placement setter: the field stored, the change flag set.
void SetPlacement(RValue& result, int argc, RValue* args, const char* name,
                  float CLayerSequenceElement::*field, int32_t parameter) {
    // The result stays -1 even when the value is stored, so a script can't tell success from
    // failure by it.
    SetReal(result, -1);
    if (!CheckArgCount(argc, 2, name)) return;
    CLayerSequenceElement* element = ElementArgument(args);
    if (element == nullptr) {
        // A missing element is only written to the console here, while GetPlacement says nothing
        // about it.
        dbg_csol->Output("%s() - invalid sequence element specified", name);
        return;
    }
    // The value is narrowed to float, so 0.1 reads back through the getter as the nearest float,
    // about 0.100000001.
    element->*field = ZVGetFloat(args, 1);
    // The bit is ORed in so that changes made before the next step add up: setting x and then the
    // angle leaves both the position and the rotation bit set. A plain assignment would drop the
    // earlier change.
    element->m_changedProperties |= ParameterBit(parameter);
}

// A placement getter.
void GetPlacement(RValue& result, int argc, RValue* args, const char* name,
                  float CLayerSequenceElement::*field) {
    // A missing element leaves -1, which is also a possible stored value: an x scale of -1 gives
    // the same result as an element that isn't there. Scripts that need the difference have to ask
    // layer_sequence_exists.
    SetReal(result, -1);
    if (!CheckArgCount(argc, 1, name)) return;
    // The value comes from the element, not from its sequence instance, so it is readable even
    // when no instance can be found.
    if (const CLayerSequenceElement* element = ElementArgument(args); element != nullptr)
        SetReal(result, element->*field);
}

}  // namespace

void F_LayerSequenceCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    if (!CheckArgCount(argc, 4, "layer_sequence_create")) return;
    CRoom* room = CLayerManager::GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    // Room and layer are both needed by AddNewElement at the end. They are tested before the
    // sequence is looked up and before an element is taken, so a failure here leaves nothing
    // behind.
    if (room == nullptr || layer == nullptr) {
        ZVErrorC("layer_sequence_create() - could not find specified layer in current room");
        return;
    }
    // The sequence is the last argument but is resolved before the position is read. The
    // conversion yields the sequence object itself, and null stops the call with an error.
    CSequence* sequence = GetSequenceFromRValue(&args[3]);
    if (sequence == nullptr) {
        ZVErrorC("layer_sequence_create() - couldn't find specified sequence\n");
        return;
    }
    // The element is taken only once room, layer and sequence are known to exist, so no failing
    // path has an element to give back.
    CLayerSequenceElement* element = CLayerManager::GetNewSequenceElement();
    element->m_x = static_cast<float>(ZVGetReal(args, 1));
    element->m_y = static_cast<float>(ZVGetReal(args, 2));
    // The element keeps the sequence's id rather than a pointer to it. sequence_instance_exists
    // later compares against this field.
    element->m_sequenceIndex = sequence->m_id;
    // Position and sequence are filled in before the element is added, so it joins the layer
    // complete. The last argument is true only when the target room is the one now running. What
    // AddNewElement returns becomes the script's result, replacing the -1.
    SetReal(result, CLayerManager::AddNewElement(room, layer, element, room == g_RunnerState.runRoom));
}

void F_LayerSequenceDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    if (!CheckArgCount(argc, 1, "layer_sequence_destroy")) return;
    CRoom* room = CLayerManager::GetTargetRoomObj();
    // The id is kept because it is used twice: to find the instance for the destroy event and then
    // to remove the element.
    int32_t id = ZVGetInt32(args, 0);
    // The destroy event has to go out before RemoveElement, because the instance is reached
    // through the element. An element without an instance skips the event and is still passed on
    // for removal.
    if (CSequenceInstance* instance = InstanceOf(SequenceElementOf(room, id)); instance != nullptr)
        g_SequenceManager.HandleInstanceEvent(instance, EVENT_DESTROY, 0);
    CLayerManager::RemoveElement(room, id, true, false);
}

void F_LayerSequenceExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The default is 0 rather than -1, so a wrong count or a missing layer reads as "does not
    // exist".
    SetReal(result, 0);
    if (!CheckArgCount(argc, 2, "layer_sequence_exists")) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) return;
    // The search runs on the given layer, not on the whole room, so the same id asked for with
    // another layer gives 0. The type is tested as well because an id can belong to an element of
    // another kind.
    CLayerElementBase* element = CLayerManager::GetElementFromID(layer, ZVGetInt32(args, 1));
    SetReal(result, element != nullptr && element->m_type == LAYER_ELEMENT_SEQUENCE ? 1 : 0);
}

void F_LayerSequenceX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // x and y share the eT_Position bit, so changing either one marks the position as a whole.
    SetPlacement(result, argc, args, "layer_sequence_x", &CLayerSequenceElement::m_x, eT_Position);
}
void F_LayerSequenceY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetPlacement(result, argc, args, "layer_sequence_y", &CLayerSequenceElement::m_y, eT_Position);
}
void F_LayerSequenceAngle(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetPlacement(result, argc, args, "layer_sequence_angle", &CLayerSequenceElement::m_imageAngle,
                 eT_Rotation);
}
void F_LayerSequenceXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Both scales share the eT_Scale bit in the same way, while each is stored in its own field.
    SetPlacement(result, argc, args, "layer_sequence_xscale", &CLayerSequenceElement::m_imageScaleX,
                 eT_Scale);
}
void F_LayerSequenceYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetPlacement(result, argc, args, "layer_sequence_yscale", &CLayerSequenceElement::m_imageScaleY,
                 eT_Scale);
}

void F_LayerSequenceHeadPos(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    CSequenceInstance* instance = InstanceArgument(argc, args, 2, "layer_sequence_headpos");
    if (instance == nullptr) return;
    // The head is limited to the range from 0 to the sequence's length: with a length of 60, a
    // request for 75 becomes 60 and one for -5 becomes 0.
    float head = ZVGetFloat(args, 1);
    head = head > 0.0f ? head : 0.0f;  // NaN too
    // When the sequence can't be found there is no length to compare with, so only the lower limit
    // applies.
    if (const CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence);
        sequence != nullptr)
        head = std::min(head, sequence->m_length);
    // Current and last head are set to the same value, so the jump leaves no distance between
    // them. layer_sequence_play does the same when it rewinds.
    instance->m_headPosition = head;
    instance->m_lastHeadPosition = head;
}

void F_LayerSequenceHeadDir(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    CSequenceInstance* instance = InstanceArgument(argc, args, 2, "layer_sequence_headdir");
    if (instance == nullptr) return;
    // Only the sign counts: 2.5 becomes 1 and -0.3 becomes -1. Zero and NaN fail both tests and
    // leave the direction as it was. The rate of play is a separate field, set by
    // layer_sequence_speedscale.
    double direction = ZVGetReal(args, 1);
    if (direction > 0.0) instance->m_headDirection = 1.0f;
    if (direction < 0.0) instance->m_headDirection = -1.0f;
}

void F_LayerSequencePause(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_pause");
        instance != nullptr)
        instance->Pause();
}

void F_LayerSequencePlay(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_play");
    if (instance == nullptr) return;
    // Play comes before the finished test, so an instance that was merely paused goes on from its
    // present head and returns below without being rewound.
    instance->Play();
    if (!instance->m_finished) return;
    // A finished instance starts again from the end it plays away from.
    const CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence);
    // With a length of 60, a backward instance restarts at 59 and a forward one at 0. The
    // direction is read as it stands now, so calling layer_sequence_headdir first decides which
    // end is used.
    if (instance->m_headDirection < 0.0f) {
        // Without the sequence its length is unknown, so the head stays where it is, though the
        // finished flag below is still cleared.
        if (sequence != nullptr)
            instance->m_headPosition = instance->m_lastHeadPosition = sequence->m_length - 1.0f;
    } else {
        instance->m_headPosition = instance->m_lastHeadPosition = 0.0f;
    }
    // Clearing the flag makes layer_sequence_is_finished answer 0 again, and keeps a further play
    // call from rewinding the head.
    instance->m_finished = false;
}

void F_LayerSequenceSpeedScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    CSequenceInstance* instance = InstanceArgument(argc, args, 2, "layer_sequence_speedscale");
    // The factor is stored without limits, so zero and negative values go in as given. It does not
    // touch m_headDirection.
    if (instance != nullptr) instance->m_speedScale = ZVGetFloat(args, 1);
}

void F_LayerSequenceGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetPlacement(result, argc, args, "layer_sequence_get_x", &CLayerSequenceElement::m_x);
}
void F_LayerSequenceGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetPlacement(result, argc, args, "layer_sequence_get_y", &CLayerSequenceElement::m_y);
}
void F_LayerSequenceGetAngle(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetPlacement(result, argc, args, "layer_sequence_get_angle", &CLayerSequenceElement::m_imageAngle);
}
void F_LayerSequenceGetXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetPlacement(result, argc, args, "layer_sequence_get_xscale", &CLayerSequenceElement::m_imageScaleX);
}
void F_LayerSequenceGetYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetPlacement(result, argc, args, "layer_sequence_get_yscale", &CLayerSequenceElement::m_imageScaleY);
}

void F_LayerSequenceGetHeadPos(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    // The head is read from the instance at the time of the call. -1 remains when the element or
    // its instance is missing.
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_headpos"))
        SetReal(result, instance->m_headPosition);
}
void F_LayerSequenceGetHeadDir(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The default is 1 here because -1 is a real direction. A missing element therefore reads as
    // playing forwards, and the result alone doesn't show that the lookup failed.
    SetReal(result, 1);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_headdir"))
        SetReal(result, instance->m_headDirection);
}
void F_LayerSequenceGetSequence(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_sequence");
    if (instance == nullptr) return;
    // The script receives the sequence as a struct, not its id. If the instance's sequence id no
    // longer resolves, the result is the number -1.
    if (CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence); sequence != nullptr)
        SetStruct(result, sequence);
}
void F_LayerSequenceGetInstance(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_instance"))
        SetStruct(result, instance);
}
void F_LayerSequenceIsPaused(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // There are three outcomes: 1 for paused, 0 for not paused, and -1 when there is no instance
    // to ask. layer_sequence_is_finished answers in the same way.
    SetReal(result, -1);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_is_paused"))
        SetReal(result, instance->m_paused ? 1 : 0);
}
void F_LayerSequenceIsFinished(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_is_finished"))
        SetReal(result, instance->m_finished ? 1 : 0);
}
void F_LayerSequenceGetSpeedScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_speedscale"))
        SetReal(result, instance->m_speedScale);
}
void F_LayerSequenceGetLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetReal(result, -1);
    CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_length");
    if (instance == nullptr) return;
    // The length belongs to the sequence, not to the instance, so two lookups are needed and a
    // failure of either leaves -1.
    if (const CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence);
        sequence != nullptr)
        SetReal(result, sequence->m_length);
}

void F_SequenceInstanceExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetBool(result, false);
    if (!CheckArgCount(argc, 1, "sequence_instance_exists")) return;
    CRoom* room = CLayerManager::GetTargetRoomObj();
    if (room == nullptr) return;
    // The argument is compared with the sequence id stored in the elements, so it is neither an
    // element id nor an instance index.
    int32_t sequence = ZVGetInt32(args, 0);
    // This is a linear walk over the target room's sequence elements that stops at the first
    // match. Elements in other rooms don't count, and no instance is looked up.
    for (int32_t id : room->m_SeqElementIds) {
        const CLayerSequenceElement* element = SequenceElementOf(room, id);
        // An id in the list may fail to resolve, so null is skipped rather than ending the search.
        if (element != nullptr && element->m_sequenceIndex == sequence) {
            SetBool(result, true);
            return;
        }
    }
}

// The table of the sequence elements, in its place in layer_builtins.cpp's group.
void RegisterLayerSequenceFunctions() {
    // The number in each row equals the count that the function itself passes to CheckArgCount, so
    // a change to one must be made in both. The names are also repeated in the functions for their
    // messages.
    Function_Add("layer_sequence_create", F_LayerSequenceCreate, 4, true);
    Function_Add("layer_sequence_destroy", F_LayerSequenceDestroy, 1, true);
    Function_Add("layer_sequence_exists", F_LayerSequenceExists, 2, true);
    Function_Add("layer_sequence_x", F_LayerSequenceX, 2, true);
    Function_Add("layer_sequence_y", F_LayerSequenceY, 2, true);
    Function_Add("layer_sequence_angle", F_LayerSequenceAngle, 2, true);
    Function_Add("layer_sequence_xscale", F_LayerSequenceXScale, 2, true);
    Function_Add("layer_sequence_yscale", F_LayerSequenceYScale, 2, true);
    Function_Add("layer_sequence_headpos", F_LayerSequenceHeadPos, 2, true);
    Function_Add("layer_sequence_headdir", F_LayerSequenceHeadDir, 2, true);
    Function_Add("layer_sequence_pause", F_LayerSequencePause, 1, true);
    Function_Add("layer_sequence_play", F_LayerSequencePlay, 1, true);
    Function_Add("layer_sequence_speedscale", F_LayerSequenceSpeedScale, 2, true);
    Function_Add("layer_sequence_get_x", F_LayerSequenceGetX, 1, true);
    Function_Add("layer_sequence_get_y", F_LayerSequenceGetY, 1, true);
    Function_Add("layer_sequence_get_angle", F_LayerSequenceGetAngle, 1, true);
    Function_Add("layer_sequence_get_xscale", F_LayerSequenceGetXScale, 1, true);
    Function_Add("layer_sequence_get_yscale", F_LayerSequenceGetYScale, 1, true);
    Function_Add("layer_sequence_get_headpos", F_LayerSequenceGetHeadPos, 1, true);
    Function_Add("layer_sequence_get_headdir", F_LayerSequenceGetHeadDir, 1, true);
    Function_Add("layer_sequence_get_sequence", F_LayerSequenceGetSequence, 1, true);
    Function_Add("layer_sequence_get_instance", F_LayerSequenceGetInstance, 1, true);
    Function_Add("layer_sequence_is_paused", F_LayerSequenceIsPaused, 1, true);
    Function_Add("layer_sequence_is_finished", F_LayerSequenceIsFinished, 1, true);
    Function_Add("layer_sequence_get_speedscale", F_LayerSequenceGetSpeedScale, 1, true);
    Function_Add("layer_sequence_get_length", F_LayerSequenceGetLength, 1, true);
    Function_Add("sequence_instance_exists", F_SequenceInstanceExists, 1, true);
}
