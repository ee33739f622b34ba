// The context stack: which object the values being stored belong to. Every copy of an array or
// struct into a cell passes the write barrier with the top of this stack as the holder, so code
// that stores into an object's cells pushes that object first and pops it afterwards.
//
// The safe way is the easy way: name the holder with a ZVContextScope for the duration of the
// stores, or use the store helpers that take the holder (ZVStoreValue here, ZVObjectBase::SetVar
// in object_base.h). A store into an object made with nothing pushed loses the root the barrier
// would have recorded, and a young collection could then free an object that is still held.
#pragma once

#include <cstdint>

class ZVObjectBase;

struct ContextStack {
    ZVObjectBase** stack = nullptr;
    int32_t top = 0;  // entries in use
    int32_t max = 0;  // capacity
};
extern ContextStack g_Contexts;
// The context stack records nothing while the collector is off (g_GC.enabled).

void GrowContextStack();

// Appends the object while garbage collection is on (the capacity doubles, starting at 1).
void PushContextStack(ZVObjectBase* object);

// Lowers the top by n, not below 0.
inline void PopContextStack(int32_t n) {
    g_Contexts.top = n < g_Contexts.top ? g_Contexts.top - n : 0;
}

// The last pushed object, or null when the stack is empty.
inline ZVObjectBase* GetContextStackTop() {
    return g_Contexts.top > 0 ? g_Contexts.stack[g_Contexts.top - 1] : nullptr;
}

// The holder for a store whose container is not otherwise known: the top of the stack, or the
// global struct when the stack is empty. The global struct is the oldest object, so whatever is
// stored under it is recorded as a root of its own generation and never freed early.
ZVObjectBase* GetContextStackTopOrGlobal();

// Names the holder of the stores made while it lives: pushes on construction, pops on
// destruction (also when a script exception passes).
class ZVContextScope {
public:
    explicit ZVContextScope(ZVObjectBase* holder) : m_depth(g_Contexts.top) { PushContextStack(holder); }
    ~ZVContextScope() { g_Contexts.top = m_depth; }
    ZVContextScope(const ZVContextScope&) = delete;
    ZVContextScope& operator=(const ZVContextScope&) = delete;

private:
    int32_t m_depth;
};

struct RValue;
// Stores a copy of value into cell (the copy rule: references taken, the old payload released)
// with holder, the object that owns cell, named to the write barrier.
void ZVStoreValue(ZVObjectBase* holder, RValue* cell, const RValue& value);

// Debug builds: reports, through the assertion hook, a store into holder's cells while the
// context stack does not name holder (the message is "store without holder"). Release builds:
// nothing. Whatever the build, the holder is then made a root of the generations younger than
// itself, so what it comes to hold survives the young collections (a conservative fallback).
void CheckStoreHolder(ZVObjectBase* holder);
