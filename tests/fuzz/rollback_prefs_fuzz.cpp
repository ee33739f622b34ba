// Feeds arbitrary bytes, as another peer could send them, to the reader of player preferences: one
// value in the snapshot encoding, at most 800 bytes. Every count, length, index and kind must be
// checked against the bytes: nothing may read outside them, allocate beyond what they can describe,
// recurse without bound or take a method or pointer from them. What a value decodes to is encoded
// again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runner/core/object_base.h"
#include "runner/core/object_slots.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/platform/console.h"
#include "runner/run/rollback_runtime.h"

namespace {

DummyConsole g_silent;

// The variables a game has: preferences name them by their slot ids.
void SetUp() {
    static bool done = false;
    if (done) return;
    done = true;
    rel_csol = &g_silent;
    dbg_csol = &g_silent;
    Code_Variable_Init(0, 0, 0);
    for (const char* name : {"colour", "name", "hat", "scores", "team", "level"})
        Code_Variable_Find_Set(name, 0, 0);
}

// The objects made while the input was read: let go of what they hold, then free them.
void FreeObjectsFrom(const std::vector<bool>& before) {
    std::vector<ZVObjectBase*> made;
    for (int32_t i = 0; i < g_slotObjects.Capacity(); ++i) {
        ZVObjectBase* object = g_slotObjects.Get(i);
        if (object != nullptr && (static_cast<size_t>(i) >= before.size() || !before[static_cast<size_t>(i)]))
            made.push_back(object);
    }
    for (ZVObjectBase* object : made) {
        if (object->m_kind != OBJECT_KIND_ARRAY) continue;
        auto* array = static_cast<RefDynamicArrayOfRValue*>(object);
        for (int32_t e = 0; e < array->length; ++e) {
            FREE_RValue(&array->m_Array[e]);
            RValue_SetUndefined(&array->m_Array[e]);
        }
    }
    // The table's own free: the slot is released and the object deleted or pooled, so the table
    // does not grow from run to run.
    for (ZVObjectBase* object : made) ZVObjectBase::Free(object, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Rollback::kMaxPlayerPrefs) return 0;
    SetUp();
    std::vector<bool> before(static_cast<size_t>(g_slotObjects.Capacity()));
    for (int32_t i = 0; i < g_slotObjects.Capacity(); ++i)
        before[static_cast<size_t>(i)] = g_slotObjects.Get(i) != nullptr;

    const Rollback::PlayerPref prefs(data, static_cast<int32_t>(size));
    RValue value;
    RValue_SetUndefined(&value);
    prefs.ToRValue(value);
    const uint32_t kind = value.Kind();
    if (kind == VALUE_PTR ||
        (kind == VALUE_STRUCT && value.pObj != nullptr && value.pObj->m_kind != OBJECT_KIND_STRUCT &&
         value.pObj->m_kind != OBJECT_KIND_INSTANCE))
        abort();  // a pointer or a callable taken from a peer
    // What was read is written again (a peer's preferences go on to the game's other peers).
    const Rollback::PlayerPref again(value);
    FREE_RValue(&value);
    FreeObjectsFrom(before);
    return 0;
}
