// The dynamic value cell of the script runtime: kinds, flags, release and copy.
#pragma once

#include <cstdint>

class ZVObjectBase;
class RefDynamicArrayOfRValue;
class IBuffer;
template <typename T>
struct _RefThing;
using RefString = _RefThing<const char*>;

// Value kinds: the low 24 bits of the kind word.
enum : uint32_t {
    VALUE_NUMBER = 0,
    VALUE_STRING = 1,
    VALUE_ARRAY = 2,
    VALUE_PTR = 3,
    VALUE_VEC3 = 4,
    VALUE_UNDEFINED = 5,
    VALUE_STRUCT = 6,
    VALUE_INT32 = 7,
    VALUE_VEC4 = 8,
    VALUE_VEC44 = 9,
    VALUE_INT64 = 10,
    VALUE_ACCESSOR = 11,
    VALUE_NULL = 12,
    VALUE_BOOL = 13,
    VALUE_ITERATOR = 14,
    VALUE_REF = 15,
    VALUE_UNSET = 0x00FFFFFF,  // a variable slot that was never set
};
constexpr uint32_t KIND_MASK = 0x00FFFFFF;

// Flag bits of a value: property attributes and pointer ownership.
enum : uint32_t {
    RVFLAG_ENUMERABLE = 1,
    RVFLAG_CONFIGURABLE = 2,
    RVFLAG_WRITABLE = 4,
    RVFLAG_OWNED = 8,  // a VALUE_PTR whose object is deleted when the value is released
};

// Kinds whose payload is counted or collected: string (1), array (2), struct (6).
constexpr uint32_t COUNTED_KINDS_MASK = 0x46;
inline bool KIND_IsCounted(uint32_t kind) {
    return ((1u << (kind & 31)) & COUNTED_KINDS_MASK) != 0;
}

// Kinds whose payload the collector traces: array (2), struct (6).
constexpr uint32_t COLLECTED_KINDS_MASK = 0x44;
inline bool KIND_IsCollected(uint32_t kind) {
    return ((1u << (kind & 31)) & COLLECTED_KINDS_MASK) != 0;
}

// Base of objects held by owned pointer values (RVFLAG_OWNED).
class RValueOwnedObject {
public:
    virtual ~RValueOwnedObject() = default;
};

struct RValue {
    union {
        double val;
        int32_t val32;
        int64_t val64;
        void* ptr;
        RefString* pRefString;
        RefDynamicArrayOfRValue* pRefArray;
        ZVObjectBase* pObj;
    };
    uint32_t flags;
    uint32_t kind;

    uint32_t Kind() const { return kind & KIND_MASK; }

    // Binary form used in game-state saves.
    void Serialise(IBuffer* buffer) const;
    // Reads a value written by Serialise into a cell holding nothing counted; false (the cell
    // undefined) for a damaged or short form.
    bool DeSerialise(IBuffer* buffer);
};
static_assert(sizeof(RValue) == 16, "RValue is a 16-byte cell");

// Release of a counted payload; callers test KIND_IsCounted first (FREE_RValue does).
void FREE_RValue__Pre(RValue* value);
inline void FREE_RValue(RValue* value) {
    if (KIND_IsCounted(value->kind)) FREE_RValue__Pre(value);
}

// Payload copy after kind and flags were copied: adds a string or array reference,
// passes arrays and structs through the write barrier.
void COPY_RValue_do__Post(RValue* dest, const RValue* src);

// Full copy: releases the destination first. Copying a value onto itself changes nothing.
void COPY_RValue(RValue* dest, const RValue* src);

// The same rules taking the value by copy, so that values kept in registers need not be
// stored to memory: the release of a counted payload (nothing is written back), and the
// payload a new copy carries (the reference added, the write barrier passed).
void RValue_ReleasePayload(RValue value);
int64_t RValue_CopyPayload(RValue value);

// Makes a cell undefined without releasing what it held.
inline void RValue_SetUndefined(RValue* value) {
    value->val64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNDEFINED;
}
