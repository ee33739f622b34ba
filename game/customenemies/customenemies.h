// Custom enemies: the custom enemy file, read whole into the custom enemy record with its two
// pictures, for the fights against custom enemies and the mods tab's preview.
#pragma once

#include "game/customenemies/customenemies_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_customenemies)

// Who reads a custom enemy file: a fight dealt from a deck, a story fight a custom event starts
// (its file and pictures named from the working directory), or the mods tab's preview.
enum class CustomEnemyReader { kDeckFight, kStoryFight, kPreview };

// Reads the custom enemy file `folder` + `name` (`name` a bare file name, or for a story fight a
// path below `folder`) into the caller's custom enemy record, row 999 of `custom_fanevent`, and
// `custom_subtitle`, `enemy_exp`, `freq_saved`, `custom_prize`, `my_weakness` (fights only),
// column 18 (story fights only) and `custom_event`[999] (the file's path); loads its pictures,
// named below `folder`, into `my_art01`, `my_art02` and `custom_art`.
void ReadCustomEnemyFile(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& folder,
                         const ZVRValue& name, CustomEnemyReader reader);

// One of the combat backdrops of a custom file's location (picked at random), or `otherwise` for
// a location that is none of the eight.
ZVRValue CustomBackdrop(const ZVRValue& location, const ZVRValue& otherwise);

// The enemy's fields a custom fight and the preview take from row 999 of `custom_fanevent` (name,
// kind, intro, running, health, power, blow, hit texts), with the blow's damage `damage`, and the
// blank texts, art motion and reward of a custom enemy.
void CustomEnemyFields(ZVObjectBase* self, const ZVRValue& damage);
