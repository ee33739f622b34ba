// The engine's side of runner/interface/zv_vars.h.
#include "runner/interface/zv_vars.h"

#include <cstddef>
#include <type_traits>

#include "runner/core/object_base.h"
#include "runner/platform/hash_map.h"

namespace zv_detail {

using Map = ZVObjectBase::NamedVarMap;

// The layout the inline look-up reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ZVObjectBase, m_pNamedVars) == kAtNamedVars);
static_assert(offsetof(Map, m_curMask) == kMapAtMask && offsetof(Map, m_elements) == kMapAtElements);
static_assert(sizeof(Map::Element) == kElementSize && offsetof(Map::Element, v) == kElementAtValue &&
              offsetof(Map::Element, k) == kElementAtKey && offsetof(Map::Element, hash) == kElementAtHash);
#pragma GCC diagnostic pop
// FieldAt reads raw memory as the type it is told, so a member changed to another type of equal
// size would pass the offset checks alone.
static_assert(std::is_same_v<decltype(Map::m_curMask), int32_t> &&
              std::is_same_v<decltype(Map::Element::v), RValue*> &&
              std::is_same_v<decltype(Map::Element::k), int> &&
              std::is_same_v<decltype(Map::Element::hash), uint32_t>);

// The object must have a map: FindOwnCell answers null before calling here when it has none.
RValue* FindOwnCellInMap(ZVObjectBase* object, int32_t id, int32_t* place) {
    Map* map = object->m_pNamedVars;
    Map::Element* element = map->FindElement(id);
    if (element == nullptr) return nullptr;
    // Stored as an index, not a pointer, so it serves other maps: the inline look-up masks it, and
    // 37 under a mask of 31 tries entry 5. A miss leaves the old guess.
    __atomic_store_n(place, static_cast<int32_t>(element - map->m_elements), __ATOMIC_RELAXED);
    return element->v;
}

}  // namespace zv_detail
