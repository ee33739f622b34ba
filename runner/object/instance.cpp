#include "runner/object/instance.h"

CInstance::CInstance(int32_t id) : ZVObjectBase(0, VALUE_UNSET), i_id(id) {
    m_kind = OBJECT_KIND_INSTANCE;
    TakeSlot();
}

void CInstance::Free(bool keepSmallMap) {
    ZVObjectBase::Free(keepSmallMap);
    delete this;
}
