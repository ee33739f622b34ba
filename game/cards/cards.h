// The card framework: the initialisers that card objects' Create events call, and the grants that
// hand the investigator an item, a spell, a status, an injury or a curse as a panel of the run
// screen's lists, with a line in the log.
#pragma once

#include "game/cards/cards_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_cards)

// The card's face at rest, the common end of the card initialisers: no fade, no jolt, no fire
// picture, no press; the card sprite at depth -5.
void CardFaceAtRest(ZVObjectBase* self);

// One row of the item card look-up: when the caller's name is element `element` of the text record
// `key`, the card `object` opens with the caller's id in the slot markers the row names.
void ItemLookupRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& key, int32_t element,
                   int32_t object, bool taken, bool takenAcc, bool takenSml);
// One row of the status, perk and ally look-up: under its gate, the card `object` opens when the
// caller's name is element `element` of the text record `key`; a student's title is the label of
// row 196 of LOC_cha and its suffix.
void StatusLookupRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& key, int32_t element,
                     int32_t object, const ZVRValue& gate);
// Whether a content gate holds: "tebrakol4", "tebrakol3" and "heiress" while their content pack's
// marker is set, "nocombat" while no combat runs; any other gate always.
bool ContentGateHolds(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& gate);
// The title under which the status, perk and ally look-up finds the card instance `card` ("" for
// a card it has no row for).
ZVRValue StatusCardTitle(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* card);
// Whether `instance` is one of the live instances of `object` (or of its children).
bool IsInstanceOf(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* instance, int32_t object);
// A look-up table asked backwards: AskCardName runs the table's `rows` while a card's name is
// asked (CardNameAsked), and each row answers with its name for its card object instead of
// opening a card; the first row whose object `card` is an instance of gives the name ("" if none).
ZVRValue AskCardName(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* card,
                     void (*rows)(ZVObjectBase*, ZVObjectBase*));
bool CardNameAsked();
void AnswerCardName(ZVObjectBase* self, ZVObjectBase* other, int32_t object, const ZVRValue& name);
void StudentLookupRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& suffix, int32_t object);

// The frame of the card-art sprite behind an item's picture, by the card's art word: "item",
// "itemdark", "hospital", "carcosa" or "seaside", any other value being the frame itself.
ZVRValue CardBackground(const ZVRValue& style);

// A weapon card's numbers (`my_damage`, `my_speed`, `my_chance`) against the equipped weapon's:
// " (+)", "" or " (-)" into `damage_result`, `speed_result` and `chance_result` (a lower time cost
// is better); a comparison with an undefined number leaves its result as it was.
void CompareWithEquippedWeapon(ZVObjectBase* self, const ZVRValue& eq_damage, const ZVRValue& eq_time,
                               const ZVRValue& eq_chance);

// The fields an item card copies from its row `numer` of the item table: `what`, `price`, `type`,
// `item_weight`, `illicit` (false under the yakuza card) and `is_book`; and the weapon numbers with
// their comparison with the equipped weapon's numbers `eq_*`.
void ItemRowFields(ZVObjectBase* self);
void WeaponRowFields(ZVObjectBase* self, const ZVRValue& eq_damage, const ZVRValue& eq_time,
                     const ZVRValue& eq_chance);

// Closes the open card: every instance of o_item, o_spell and o_status_card (and their children)
// is destroyed, each running its Destroy event.
void CloseOpenCards(ZVObjectBase* self, ZVObjectBase* other);
