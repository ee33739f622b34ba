/*
 * Creates, copies, destroys, changes, activates and counts the instances of the running room.
 * Creation places an instance in the room and then raises its events, while destruction runs the
 * events and only marks the instance. Activation changes flags first, so for a while an instance
 * can sit on the room list that no longer fits its state; the list builders and counts allow for
 * that through g_InstanceActivateDeactive. The two cached queues are rebuilt when their dirty flag
 * is set or when a visitor is passed. Region commands store their region in shared state before
 * such a visitor walk.
 */
#include "runner/object/instance_commands.h"

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/script_ref.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/object/instance_queue.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/rollback_state.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/with_obj_iterator.h"
#include "runner/platform/console.h"
#include "runner/sprite/sprite_table.h"

namespace {

// The cached lists of the activation builtins.
CInstanceQueue g_ActiveList;
// Both queues are handed out by reference and refilled in place, so a rebuild during a loop over
// one of them would change it under that loop.
CInstanceQueue g_DeactiveList;

// The region of the last region (de)activation, kept for its per-instance visitor.
struct SActivationRegion {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool inside = false;
};
SActivationRegion g_region;

// Turns a size into far edges: left 10 and width 20 give right 30. It must run before the region
// visitors, which receive just an instance and read everything else from g_region.
void SetRegion(float left, float top, float width, float height, bool inside) {
    g_region = {left, top, left + width, top + height, inside};
}

// Exactly deactivated: of the gone bits, only the deactivated one.
bool IsExactlyDeactivated(const CInstance* instance) {
    return (instance->m_Instflags & INSTANCE_GONE_MASK) == INSTANCE_DEACTIVATED;
}

// The box is outside the region unless they share a point (touching counts as inside).
bool BoxOutsideRegion(CInstance* instance) {
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox();
    const SInstanceBBox& box = instance->i_bbox;
    // The comparisons are strict, so a box starting at 30 still meets a region ending at 30.
    return g_region.top > box.bottom || box.left > g_region.right || g_region.left > box.right ||
           box.top > g_region.bottom;
}

// The order matters: vars are written after the pre-create event, so they override what it set,
// and before the create event, which can therefore read them. INSTANCE_CREATED is added once the
// create event has returned.
void RaiseCreationEvents(CInstance* instance, ZVObjectBase* vars) {
    Perform_Event(instance, instance, EVENT_PRECREATE, 0);
    if (vars != nullptr) ShallowCopyVars(instance, vars);
    Perform_Event(instance, instance, EVENT_CREATE, 0);
    instance->m_Instflags |= INSTANCE_CREATED;
}

void AttachSequence(CInstance* instance, ZVObjectBase* sequenceInstance) {
    if (sequenceInstance == nullptr) return;
    instance->m_Instflags |= INSTANCE_SEQUENCE_CREATED | INSTANCE_IN_SEQUENCE | INSTANCE_SEQUENCE_CONTROLLED;
    instance->m_pSequenceInstance = sequenceInstance;
    // The sequence pointer was stored by plain assignment, so this call has to stay paired with
    // it; RebindMethod does the same for m_pStatic.
    DeterminePotentialRoot(instance, sequenceInstance);
}

bool CheckObjectExists(int32_t objectIndex) {
    if (Object_Exists(objectIndex)) return true;
    ZVError("Creating instance for non-existing object: %d", objectIndex);
    return false;
}

// The sequence is attached before the events, so their code already finds the instance linked to
// it. A null instance passes through without events, and the pointer is returned even if the
// create event has destroyed the instance.
CInstance* FinishCreation(CInstance* instance, ZVObjectBase* sequenceInstance, ZVObjectBase* vars) {
    if (instance == nullptr) return nullptr;
    AttachSequence(instance, sequenceInstance);
    RaiseCreationEvents(instance, vars);
    return instance;
}

// A method value bound to `from`, as a new method value bound to `to` with the same callable.
void RebindMethod(RValue* cell, ZVObjectBase* from, CInstance* to) {
    if (cell->Kind() != VALUE_STRUCT || cell->pObj == nullptr || cell->pObj->m_kind != OBJECT_KIND_SCRIPTREF)
        return;
    CScriptRef* method = static_cast<CScriptRef*>(cell->pObj);
    // A method bound to something other than `from` is left alone, so a function deliberately
    // bound to another struct keeps its target.
    if (method->m_boundThis.Kind() != VALUE_STRUCT || method->m_boundThis.pObj != from) return;

    RValue boundTo = {{0}, 0, VALUE_STRUCT};
    NoteHeldAsValue(to);
    boundTo.pObj = to;
    RValue copy = {{0}, 0, VALUE_UNDEFINED};
    ZVSetScriptRef(&copy);
    copy.kind = VALUE_STRUCT;
    CScriptRef* rebound = static_cast<CScriptRef*>(copy.pObj);
    rebound->m_callScript = method->m_callScript;
    rebound->m_callBuiltin = method->m_callBuiltin;
    rebound->m_callCompiled = method->m_callCompiled;
    rebound->m_pStatic = method->m_pStatic;
    DeterminePotentialRoot(rebound, rebound->m_pStatic);
    rebound->m_hasInstance = method->m_hasInstance;
    rebound->m_construct = method->m_construct;
    rebound->m_functionName = method->m_functionName;
    // Of the source method's flags just the constructor bit is carried over; the new object keeps
    // the rest of its own.
    rebound->m_flags |= method->m_flags & OBJECT_FLAG_CONSTRUCTOR;
    ZVStoreValue(rebound, &rebound->m_scope, method->m_scope);
    ZVStoreValue(rebound, &rebound->m_boundThis, boundTo);
    ZVStoreValue(method, &method->m_boundThis, boundTo);  // the struct's own method follows too
    ZVStoreValue(to, cell, copy);
    // The local value is released after the store, once the cell has received the rebound method.
    FREE_RValue(&copy);
}

}  // namespace

// Climbs the parent chain starting with the instance's own object. If object 7 has parent 3, an
// instance of 7 matches both 7 and 3. An instance without an object matches nothing.
bool InstanceOfObject(const CInstance* instance, int32_t objectIndex) {
    for (const CObjectKF* object = instance->m_pObject; object != nullptr; object = object->m_pParent) {
        if (object->m_nObjectIndex == objectIndex) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Creation

CInstance* Command_Create(int32_t objectIndex, float x, float y) {
    if (g_RunnerState.runRoom == nullptr || !CheckObjectExists(objectIndex)) return nullptr;
    return FinishCreation(g_RunnerState.runRoom->AddInstance(x, y, objectIndex), nullptr, nullptr);
}

CInstance* Command_Create_Depth(int32_t objectIndex, float x, float y, int32_t depth,
                                ZVObjectBase* sequenceInstance, ZVObjectBase* vars) {
    // Both the room and the object are checked before AddInstance, so a failed call leaves the
    // room untouched.
    if (g_RunnerState.runRoom == nullptr || !CheckObjectExists(objectIndex)) return nullptr;
    return FinishCreation(g_RunnerState.runRoom->AddInstance(x, y, depth, objectIndex), sequenceInstance,
                          vars);
}

CInstance* Command_Create_Layer(int32_t objectIndex, float x, float y, int32_t layerId,
                                ZVObjectBase* sequenceInstance, ZVObjectBase* vars) {
    if (!CheckObjectExists(objectIndex)) return nullptr;
    CLayer* layer = CLayerManager::GetLayerFromID(g_RunnerState.runRoom, layerId);
    // An unknown layer id is reported on the console and yields null, whereas the overload taking
    // a name raises an error.
    if (layer == nullptr) {
        dbg_csol->Output("Specified layer does not exist\n");
        return nullptr;
    }
    return FinishCreation(g_RunnerState.runRoom->AddInstance(x, y, layer, objectIndex), sequenceInstance,
                          vars);
}

CInstance* Command_Create_Layer(int32_t objectIndex, float x, float y, const char* layerName,
                                ZVObjectBase* sequenceInstance, ZVObjectBase* vars) {
    if (!CheckObjectExists(objectIndex)) return nullptr;
    CLayer* layer = CLayerManager::GetLayerFromName(g_RunnerState.runRoom, layerName);
    if (layer == nullptr) {
        ZVError("instance_create_layer :: specified layer \"%s\" does not exist",
                layerName != nullptr ? layerName : "");
        return nullptr;
    }
    return FinishCreation(g_RunnerState.runRoom->AddInstance(x, y, layer, objectIndex), sequenceInstance,
                          vars);
}

void ShallowCopyVars(CInstance* instance, ZVObjectBase* vars) {
    if (instance == nullptr || vars == nullptr || vars->m_pNamedVars == nullptr) return;
    // Keeps the instance as the current context until the function returns, so the writes below
    // all happen under it.
    ZVContextScope holder(instance);
    for (ZVObjectBase::NamedVarMap::Element& element : *vars->m_pNamedVars) {
        int id = element.k;
        RValue* cell;
        // Ids below VARIABLE_ID_BASE are built-in variables and go through their setter, which
        // gets a temporary copy instead of the struct's own value. They leave no cell behind, so
        // no method is rebound for them.
        if (id < VARIABLE_ID_BASE) {
            RValue copy = {{0}, 0, VALUE_UNDEFINED};
            COPY_RValue(&copy, element.v);
            bool written = Variable_SetBuiltIn_Direct(instance, id, ARRAY_INDEX_NO_INDEX, &copy);
            FREE_RValue(&copy);
            if (!written) continue;
            cell = nullptr;
        } else {
            instance->SetVar(id, *element.v);
            // The value is read back from the instance because RebindMethod replaces it in place,
            // and that has to happen in the instance's cell rather than in the struct's.
            cell = instance->InternalReadZVVar(id);
        }
        if (cell != nullptr) RebindMethod(cell, vars, instance);
    }
}

CInstance* Command_Copy(CInstance* source, bool performEvents) {
    if (g_RunnerState.runRoom == nullptr || source == nullptr) return nullptr;
    // Taking the next id from the room table gives the copy an identity of its own.
    int32_t id = ++g_RoomTable.maxId;
    CInstance* copy = new CInstance(source->i_x, source->i_y, id, source->i_objectindex, false);
    copy->Assign(source, true);
    // The id is set again after Assign, so the copy keeps its new id whatever Assign brought over
    // from the source.
    copy->i_id = id;
    copy->m_Instflags &= ~INSTANCE_ON_LAYER;  // the room places the copy on its layer again
    g_RunnerState.runRoom->AddInstance(copy);
    // Without events the copy also skips the step that adds INSTANCE_CREATED, so that bit is left
    // as Assign made it.
    if (performEvents) RaiseCreationEvents(copy, nullptr);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Destruction and change

void Command_Destroy(ZVObjectBase* object) {
    CInstance* instance = AsInstance(object);
    if (instance == nullptr) {
        ZVError("not an instance");
        return;
    }
    if ((instance->m_Instflags & INSTANCE_DESTROY_RUN) != 0) return;
    // Set before the events run, so a destroy call made from within the destroy or clean-up event
    // returns at once instead of recursing.
    instance->m_Instflags |= INSTANCE_DESTROY_RUN;
    Perform_Event(instance, instance, EVENT_DESTROY, 0);
    Perform_Event(instance, instance, EVENT_CLEANUP, 0);
    // Read after the events, since they may have deactivated the instance. The answer picks which
    // cached list is now stale.
    bool deactivated = (instance->m_Instflags & INSTANCE_DEACTIVATED) != 0;
    // Marking does not free the instance or unlink it here; the pointer stays usable and
    // ms_markedCount records that one more is waiting.
    instance->m_Instflags |= INSTANCE_MARKED;
    ++CInstance::ms_markedCount;
    if (deactivated) {
        g_InstanceQueue.deactiveListDirty = true;
    } else {
        g_InstanceQueue.activeListDirty = true;
    }
}

void DoDestroy(CInstance* instance, bool runDestroyEvent, bool force) {
    if (instance == nullptr) return;
    bool managedObject =
        instance->m_pObject != nullptr && (instance->m_pObject->m_Flags & OBJECT_FLAG_MANAGED) != 0;
    if (managedObject && g_RollbackRunnerState.managedObjectGuard != 0) {
        ZVError(
            "Unable to destroy managed object during draw or destroy event and before the rollback start "
            "event.");
    }
    // Instances already marked, and deactivated ones as well, are left as they are.
    if ((instance->m_Instflags & (INSTANCE_MARKED | INSTANCE_DEACTIVATED)) != 0) return;
    // Destruction takes effect at once unless the instance is managed, a rollback multiplayer
    // session is running and the caller did not force it. Without the destroy event, clean-up
    // still runs.
    if (force || (instance->m_Instflags & INSTANCE_MANAGED) == 0 || !GetInRollbackMultiplayer()) {
        if (runDestroyEvent) {
            Command_Destroy(instance);
        } else {
            Perform_Event(instance, instance, EVENT_CLEANUP, 0);
            instance->m_Instflags |= INSTANCE_MARKED;
            ++CInstance::ms_markedCount;
        }
        return;
    }
    // A second request is ignored, which keeps the first death frame and counts the instance once.
    if ((instance->m_Instflags & INSTANCE_PROVISIONALLY_DEAD) != 0) return;
    instance->m_Instflags |= INSTANCE_PROVISIONALLY_DEAD;
    ++CInstance::ms_provisionallyDeadCount;
    instance->m_DeathFrame = GetCurrentRollbackFrame();
    // No event runs for a provisional death. The bit records whether the caller asked for the
    // destroy event, so that the choice is not lost.
    if (runDestroyEvent) {
        instance->m_Instflags |= INSTANCE_DESTROY_ON_CONFIRM;
    } else {
        instance->m_Instflags &= ~INSTANCE_DESTROY_ON_CONFIRM;
    }
}

void DoInstanceDestroy(ZVObjectBase* self, ZVObjectBase* other, int32_t selector, bool runDestroyEvent,
                       bool force) {
    for (WithObjIterator it(selector, self, other, false); *it != nullptr; it.Next()) {
        // AsInstance may give null for an iterated object, and DoDestroy accepts that.
        DoDestroy(AsInstance(*it), runDestroyEvent, force);
    }
}

void Command_Change(ZVObjectBase* object, int32_t objectIndex, bool runEvents) {
    if (!Object_Exists(objectIndex)) {
        ZVError("Asking to change into non-existing object: %d", objectIndex);
        return;
    }
    CInstance* instance = AsInstance(object);
    // Changing to the object it already has does nothing, even when events were requested.
    if (instance != nullptr && instance->i_objectindex == objectIndex) return;
    if (instance == nullptr) {
        ZVError("not an instance");
        return;
    }
    if (!runEvents) {
        instance->ChangeObjectIndex(objectIndex);
        return;
    }
    // Skipped when the destroy events have already started, for example when the change is made
    // from inside one. The flag is read but not set here, so a changed instance can still be
    // destroyed normally later.
    if ((instance->m_Instflags & INSTANCE_DESTROY_RUN) == 0) {
        Perform_Event(instance, instance, EVENT_DESTROY, 0);
        Perform_Event(instance, instance, EVENT_CLEANUP, 0);
    }
    // The position of this call decides whose events run: destroy and clean-up above belong to the
    // old object, pre-create and create below to the new one.
    instance->ChangeObjectIndex(objectIndex);
    Perform_Event(instance, instance, EVENT_PRECREATE, 0);
    Perform_Event(instance, instance, EVENT_CREATE, 0);
}

// ---------------------------------------------------------------------------------------------
// Activation

CInstanceQueue& GetActiveList(InstanceVisitor visitor) {
    if (!g_InstanceQueue.activeListDirty && visitor == nullptr) return g_ActiveList;
    // Cleared before the walk, so if a visitor's work sets it again, the next call rebuilds the
    // list.
    g_InstanceQueue.activeListDirty = false;
    g_ActiveList.Clear();
    if (g_RunnerState.runRoom == nullptr) return g_ActiveList;
    auto take = [visitor](CInstance* instance) {
        // The next pointer is read after the visitor returns, so a visitor must leave its instance
        // linked. Liveness is checked before the visitor, so an instance that the visitor
        // deactivates still ends up on the list.
        for (; instance != nullptr; instance = instance->m_pNext) {
            if (!instance->IsLive()) continue;
            if (visitor != nullptr) visitor(instance);
            g_ActiveList.Append(instance);
        }
    };
    take(g_RunnerState.runRoom->m_Active.m_pFirst);
    // Instances reactivated this step still sit on the deactivated list.
    if (!g_InstanceActivateDeactive.Empty()) take(g_RunnerState.runRoom->m_Deactive.m_pFirst);
    return g_ActiveList;
}

CInstanceQueue& GetDeactiveList(InstanceVisitor visitor) {
    if (!g_InstanceQueue.deactiveListDirty && visitor == nullptr) return g_DeactiveList;
    g_InstanceQueue.deactiveListDirty = false;
    g_DeactiveList.Clear();
    if (g_RunnerState.runRoom == nullptr) return g_DeactiveList;
    auto take = [visitor](CInstance* instance) {
        for (; instance != nullptr; instance = instance->m_pNext) {
            if (!IsExactlyDeactivated(instance)) continue;
            if (visitor != nullptr) visitor(instance);
            g_DeactiveList.Append(instance);
        }
    };
    // Instances deactivated this step still sit on the active list.
    if (!g_InstanceActivateDeactive.Empty()) take(g_RunnerState.runRoom->m_Active.m_pFirst);
    // The deactivated list is walked in any case; the active one joins in just while instances are
    // waiting to change lists.
    take(g_RunnerState.runRoom->m_Deactive.m_pFirst);
    return g_DeactiveList;
}

void InstanceRegionDeactivate(CInstance* instance) {
    // The inequality serves both modes. With inside true, an instance that is not outside is
    // deactivated; with inside false, one that is outside.
    if (BoxOutsideRegion(instance) != g_region.inside) instance->Deactivate();
}

void InstanceRegionActivate(CInstance* instance) {
    bool outside;
    // With neither a sprite nor a mask there is no box to speak of, so the position alone is
    // compared, again counting the border as inside.
    if (Sprite_Exists(instance->i_spriteindex) || Sprite_Exists(instance->i_maskindex)) {
        outside = BoxOutsideRegion(instance);
    } else {
        outside = instance->i_y < g_region.top || instance->i_x > g_region.right ||
                  g_region.left > instance->i_x || instance->i_y > g_region.bottom;
    }
    if (outside != g_region.inside && IsExactlyDeactivated(instance)) instance->Activate();
}

void Command_DeactivateAll(ZVObjectBase* self, bool notMe) {
    if (g_RunnerState.runRoom != nullptr) {
        // Deactivate runs before the loop reads m_pNext, so the walk relies on it leaving the
        // instance on this list for now.
        for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if (instance->IsLive()) instance->Deactivate();
        }
    }
    CInstance* me = AsInstance(self);
    if (notMe && me != nullptr && (me->m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) == 0) me->Activate();
}

void Command_DeactivateObject(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    for (WithObjIterator it(selector, self, other, false); *it != nullptr; it.Next()) {
        CInstance* instance = AsInstance(*it);
        if (instance != nullptr && instance->IsLive()) instance->Deactivate();
    }
}

void Command_DeactivateRegion(ZVObjectBase* self, float left, float top, float width, float height,
                              bool inside, bool notMe) {
    SetRegion(left, top, width, height, inside);
    // Called for the visitor's effect; the returned list is not used.
    GetActiveList(InstanceRegionDeactivate);
    CInstance* me = AsInstance(self);
    // The caller is not skipped during the walk but reactivated afterwards, and just when
    // deactivation is the sole reason it is gone.
    if (notMe && me != nullptr && IsExactlyDeactivated(me)) me->Activate();
}

void Command_ActivateAll() {
    for (CInstance* instance : GetDeactiveList(nullptr)) {
        // The cached list may have been built earlier, so the state is checked again for each
        // entry.
        if (!IsExactlyDeactivated(instance)) continue;
        // The entry in this queue is what makes GetActiveList look at the deactivated list, where
        // the instance still sits. Without it, the instance would be live yet missing from the
        // active list.
        g_InstanceActivateDeactive.Append(instance);
        instance->SetDeactivated(false);
    }
}

void Command_ActivateObject(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    if (selector == SELECTOR_SELF || selector == SELECTOR_OTHER) {
        CInstance* instance = AsInstance(selector == SELECTOR_SELF ? self : other);
        if (instance != nullptr && (instance->m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) == 0)
            instance->Activate();
        return;
    }
    // Selectors from kFirstInstanceId up name a single instance; smaller non-negative ones are
    // object indices.
    if (selector >= kFirstInstanceId) {
        CInstance* instance = CInstance::Find(selector);
        if (instance != nullptr && IsExactlyDeactivated(instance)) instance->Activate();
        return;
    }
    if (selector != SELECTOR_ALL && selector < 0) return;
    for (CInstance* instance : GetDeactiveList(nullptr)) {
        if (!IsExactlyDeactivated(instance)) continue;
        // Matching goes through the parents, so activating an object also activates instances of
        // its descendants.
        if (selector == SELECTOR_ALL || InstanceOfObject(instance, selector)) instance->Activate();
    }
}

void Command_ActivateRegion(float left, float top, float width, float height, bool inside) {
    SetRegion(left, top, width, height, inside);
    GetDeactiveList(InstanceRegionActivate);
}

bool Command_WaitingForActivation(int32_t objectIndex) {
    for (CInstance* instance : g_InstanceActivateDeactive) {
        // The liveness check matters because the queue also stands for instances deactivated this
        // step, which are not coming back.
        if (instance->IsLive() && InstanceOfObject(instance, objectIndex)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Counting

CInstance* Command_InstanceFind(ZVObjectBase* self, ZVObjectBase* other, int32_t selector, int32_t n) {
    // Starting at -1 makes the first live instance number 0, so n = 2 returns the third. Too large
    // an n runs off the end and gives null.
    int32_t counter = -1;
    for (WithObjIterator it(selector, self, other, false); *it != nullptr; it.Next()) {
        CInstance* instance = AsInstance(*it);
        if (instance == nullptr) continue;
        if (instance->IsLive()) ++counter;
        if (counter == n) return instance;
    }
    return nullptr;
}

bool Command_InstanceExists(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    for (WithObjIterator it(selector, self, other, false); *it != nullptr; it.Next()) {
        CInstance* instance = AsInstance(*it);
        if (instance != nullptr && instance->IsLive()) return true;
    }
    return false;
}

// Self and other can be answered just here, because Command_InstanceNumber has no caller to
// resolve them with.
int32_t Command_InstanceCount(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    if (selector == SELECTOR_SELF || selector == SELECTOR_OTHER) {
        CInstance* instance = AsInstance(selector == SELECTOR_SELF ? self : other);
        return instance != nullptr && instance->IsLive() ? 1 : 0;
    }
    return Command_InstanceNumber(selector);
}

int32_t Command_InstanceNumber(int32_t selector) {
    if (g_RunnerState.runRoom == nullptr) return 0;
    int32_t count = 0;
    if (selector == SELECTOR_ALL) {
        for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if (instance->IsLive()) ++count;
        }
        return count;
    }
    // An instance id counts as 1 if that instance is live and 0 otherwise.
    if (selector >= kFirstInstanceId) {
        CInstance* instance = CInstance::Find(selector);
        return instance != nullptr && instance->IsLive() ? 1 : 0;
    }
    CObjectKF* object = selector >= 0 ? Object_Data(selector) : nullptr;
    if (object == nullptr) return 0;
    // Changed instances are skipped here and counted from g_InstanceChangeArray by their present
    // object. If one of five live instances of object 3 changes to an unrelated object 8, this
    // loop gives 4 for object 3 and the next loop adds the fifth to object 8.
    for (CInstance* instance : object->m_InstancesRecursive) {
        if (instance->IsLive() && (instance->m_Instflags & INSTANCE_OBJECT_CHANGED) == 0) ++count;
    }
    for (CInstance* instance : g_InstanceChangeArray) {
        if (instance->IsLive() && InstanceOfObject(instance, selector)) ++count;
    }
    // Adds instances reactivated this step that are still on the deactivated list. The three loops
    // must not overlap, or an instance would be counted twice.
    for (CInstance* instance : g_InstanceActivateDeactive) {
        if (instance->IsLive() && (instance->m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) != 0 &&
            InstanceOfObject(instance, selector)) {
            ++count;
        }
    }
    return count;
}

int32_t Command_InstanceIdGet(int32_t n) {
    if (g_RunnerState.runRoom == nullptr || n < 0 || n >= g_RunnerState.runRoom->m_Active.m_Count)
        return SELECTOR_NOONE;
    CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst;
    // Counts positions on the raw active list without a liveness check, so the id may belong to an
    // instance already marked. Each call walks from the head, so fetching every id this way takes
    // quadratic time.
    for (int32_t i = 0; i < n && instance != nullptr; ++i) instance = instance->m_pNext;
    return instance != nullptr ? instance->i_id : SELECTOR_NOONE;
}
