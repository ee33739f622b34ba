// Test support for the collector: a fixture with a global struct and object container of its own
// (made as the game-data load makes them), the game running (dispose hooks run), and helpers that
// watch objects through rooted weak references. Every test ends with the roots forgotten and a
// full collection, so nothing it made outlives it.
#pragma once

#include <string>

#include "runner/core/object_base.h"
#include "runner/core/weak_ref.h"
#include "tests/support/object_runtime.h"

class CollectorTest : public ObjectRuntimeTest {
public:
    // A weak reference to the object, kept alive as a global object in the oldest generation:
    // its target is null once the collector has freed the object.
    static CWeakRef* Watch(ZVObjectBase* object);
    static bool Freed(const CWeakRef* watch) { return watch->m_pRef == nullptr; }
    // A struct with the standard set-up, in the generation of new objects (or the one given).
    static ZVObjectBase* NewStruct(int32_t generation = -1);
    // Stores a struct, an array or any value in the holder's variable of that name, with the
    // holder named to the write barrier.
    static void Store(ZVObjectBase* holder, const char* name, ZVObjectBase* object);
    static void Store(ZVObjectBase* holder, const char* name, const RValue& value);
    static void StoreNumber(ZVObjectBase* holder, const char* name, double value);
    // The holder's own variable of that name, or null.
    static RValue* Member(ZVObjectBase* holder, const char* name);
    // Whether every occupied slot's object names that slot.
    static bool SlotsConsistent();

protected:
    void SetUp() override;
    void TearDown() override;

private:
    SavedGlobalRoots m_savedRoots;
};
