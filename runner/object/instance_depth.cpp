/*
 * Checks the kind tag before treating the object as an instance, and falls back to g_Transform3D
 * for null or other kinds.
 */
#include "runner/object/instance_depth.h"

#include "runner/core/conversions.h"
#include "runner/object/instance.h"
#include "runner/render/transform_3d.h"

int32_t GetInstanceDepth(ZVObjectBase* object) {
    if (object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE) {
        return ZVTruncToInt32(static_cast<CInstance*>(object)->i_depth);
    }
    return ZVTruncToInt32(g_Transform3D.depth);
}
