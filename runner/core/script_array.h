// The script array record (object kind 5): elements shared by reference between values, with
// a reference count and an owner that serve copy-on-write. The collector frees arrays; the
// count never frees one.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/object_base.h"

enum : uint32_t { ARRAY_FLAG_IMMUTABLE = 1 };

class RefDynamicArrayOfRValue : public ZVObjectBase {
public:
    // Empty, count 0, no owner; takes a slot and the generation of new objects.
    RefDynamicArrayOfRValue();
    ~RefDynamicArrayOfRValue() override;

    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    // Grows the storage to `newLength` elements; new elements are the number 0. A length not
    // above the current one changes nothing. False (nothing changed) when no memory can be had.
    bool SetLength(int32_t newLength);

    // The write barrier's record of a long array (longer than one run of kGCElementRun elements,
    // gc_mark_queue.h) that is older than what it holds: an object of the generation has been
    // stored at the element, so collections of that generation and above read the element's
    // run when they reach the array as a root of theirs.
    void NoteYoungerElement(int32_t index, int32_t generation);
    // Elements moved or stored where the barrier did not see which: every run is read again.
    void NoteElementsRewritten();

    int32_t m_refCount = 0;
    uint32_t m_arrayFlags = 0;  // ARRAY_FLAG_IMMUTABLE
    RValue* m_Array = nullptr;  // the first `length` cells are the elements
    int64_t m_Owner = 0;        // copy-on-write owner; 0 for none
    uint32_t m_reserved = 0;    // never read
    int32_t length = 0;
    // Per run of elements, once the barrier has recorded a store of a younger object at an
    // element: the youngest generation of an object the run may hold, kNoYoungerElement when
    // it holds none younger than the array. A collection that reaches the array as a root while
    // the array is older than the generations it collects reads only the runs that may hold one
    // of them, and sets each run it reads to what it found. Runs past the end may hold anything.
    // Empty: every run is read.
    std::vector<uint8_t> m_runGenerations;
    static constexpr uint8_t kNoYoungerElement = 0xFF;
};

struct ScriptArrayState {
    // The owner identity that new and copied arrays take (set by compiled code before its array
    // writes, so arrays written from different owners are copied apart).
    int64_t currentArrayOwner = 0;
    // Whether a write by another owner copies a shared array first (a game option, on by default).
    bool copyOnWriteEnabled = true;
};
extern ScriptArrayState g_ScriptArray;

// A new empty array record with one reference and no owner.
RefDynamicArrayOfRValue* ARRAY_RefAlloc();

// Accessors for compiled code. The count never frees an array.
inline int32_t Array_GetRef(RefDynamicArrayOfRValue* array) {
    return array->m_refCount;
}
inline void Array_IncRef(RefDynamicArrayOfRValue* array) {
    ++array->m_refCount;
}
inline void Array_DecRef(RefDynamicArrayOfRValue* array) {
    --array->m_refCount;
}
// Gives the array the current owner when it has none. Always inlined: the interpreter's quick
// element reads and writes call it on every access.
[[gnu::always_inline]] inline void Array_SetOwner(RefDynamicArrayOfRValue* array) {
    if (array->m_Owner == 0) array->m_Owner = g_ScriptArray.currentArrayOwner;
}
inline int64_t Array_GetOwner(RefDynamicArrayOfRValue* array) {
    return array->m_Owner;
}
inline int32_t Array_GetLength(RefDynamicArrayOfRValue* array) {
    return array->length;
}
// No bounds check: callers check against the length.
inline RValue* Array_GetEntry(RefDynamicArrayOfRValue* array, int32_t index) {
    return &array->m_Array[index];
}
