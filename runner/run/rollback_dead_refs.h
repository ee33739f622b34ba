// The dead-reference check: a snapshot can only name the managed instances, so a reference to any
// other instance comes back from a rollback as undefined. When a rollback game starts and after
// every room change, the variables of the persistent managed instances are walked (into structs
// and arrays) and every reference to an instance outside the managed set is reported on the debug
// console with the name of the variable that holds it. The check changes nothing.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "runner/core/rvalue.h"

class CInstance;
class RefDynamicArrayOfRValue;
class ZVObjectBase;

namespace Rollback {

class DeadRefsCheckContext {
public:
    // The managed instances of the room.
    explicit DeadRefsCheckContext(const std::vector<CInstance*>& instances);

    void CheckInstance(CInstance* instance);
    void CheckHashMap(ZVObjectBase* object);
    void CheckVariable(ZVObjectBase* owner, int32_t slot, const RValue& value);
    void CheckRValue(ZVObjectBase* owner, int32_t slot, const RValue& value);
    void CheckZVArray(ZVObjectBase* owner, int32_t slot, RefDynamicArrayOfRValue* array);
    void CheckZVObject(ZVObjectBase* owner, ZVObjectBase* object);
    // The owner itself, or a struct or array walked already.
    bool IsChecked(ZVObjectBase* owner, ZVObjectBase* object) const;

private:
    std::unordered_set<const ZVObjectBase*> m_visited;
    std::unordered_set<int32_t> m_managedIds;
};

}  // namespace Rollback
