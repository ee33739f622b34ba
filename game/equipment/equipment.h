// Item use and equipment: the three equipment slots and their operations, equipping an item from
// its open card, using an item, the home storage, opening an item's card from code and the combat
// slash effect.
#pragma once

#include "game/equipment/equipment_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_equipment)

// The instance `marker` names (an instance id), destroyed if it still exists; the empty string,
// 0 or an id of no live instance names none.
void DestroyMarked(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& marker);
// Whether `marker` holds the run screen's id: the open card was opened from its slot button.
bool MarksRunScreen(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& marker);

// One item the equip button knows (equip_items.tsv): when `item` is the row's number, the swap
// test, the slot's slot-in and slot-clear, and the row's writes (equip_values.tsv).
void EquipItemRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& item, int32_t number,
                  const ZVRValue& slot, const ZVRValue& swap, const ZVRValue& attack1,
                  const ZVRValue& attack2, const ZVRValue& ending);
// One write of equipping (equip_values.tsv), when `item` is the row's number.
void EquipValueRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& item, const ZVRValue& attack1,
                   const ZVRValue& attack2, int32_t number, const ZVRValue& change, const SZVVar& global,
                   const ZVRValue& amount);
// Whether `marker` names a live instance (an instance id; the empty string and 0 name none).
bool IsLiveInstance(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& marker);
// Whether `v` is a number (an item, spell or phase number; no text, id or undefined value).
bool IsNumberValue(const ZVRValue& v);
