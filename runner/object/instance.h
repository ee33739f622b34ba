// A live instance of an object definition (minimal form: identity only).
#pragma once

#include <cstdint>

#include "runner/object/object_base.h"

class CInstance : public ZVObjectBase {
public:
    // Takes a slot and the generation of new objects.
    explicit CInstance(int32_t id);

    // Instances are not pooled: freeing one deletes it.
    void Free(bool keepSmallMap) override;

    int32_t i_id;
};
