// The script array record (object kind 5).
#pragma once

#include <cstdint>

#include "runner/object/object_base.h"

class RefDynamicArrayOfRValue : public ZVObjectBase {
public:
    RefDynamicArrayOfRValue();
    ~RefDynamicArrayOfRValue() override;

    int32_t m_refCount = 0;
    uint32_t m_arrayFlags = 0;  // bit 0: immutable
    RValue* m_Array = nullptr;
    int64_t m_Owner = 0;
    uint32_t m_reserved = 0;
    int32_t length = 0;
};

// The owner identity new and copied arrays take (copy-on-write).
extern int64_t g_CurrentArrayOwner;

// A new array record with one reference, no owner and `length` undefined elements.
RefDynamicArrayOfRValue* ARRAY_RefAlloc(int32_t length);
