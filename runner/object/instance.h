// A live instance of an object definition (minimal form: identity only).
#pragma once

#include <cstdint>

#include "runner/object/object_base.h"

class CInstance : public ZVObjectBase {
public:
    explicit CInstance(int32_t id);
    int32_t i_id;
};
