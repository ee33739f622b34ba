// The investigators a random roll draws from: the character screen's roll and the old-god
// screen's random investigator.
#include "game/achievements/achievements.h"
#include "game/characters/characters.h"

// The investigators a roll draws from, in the order they are added; quick play also draws 13.
//> temp_character = ds_list_create();
//> ds_list_add(temp_character, 0, 1, 2, 3, 4);
//> if (global.achiev[6, 2] == <code> || global.debug == 1) ds_list_add(temp_character, 5);
//> if (global.achiev[8, 1] == <code> || global.debug == 1) ds_list_add(temp_character, 6);
//> if (global.achiev[10, 3] == <code> || global.debug == 1) ds_list_add(temp_character, 7);
//> if (global.achiev[1, 8] == <code> || global.debug == 1) ds_list_add(temp_character, 10);
//> if (global.achiev[7, 7] == <code>) ds_list_add(temp_character, 8);
//> if (global.achiev[6, 8] == <code> || global.debug == 1) ds_list_add(temp_character, 9);
//> [quick play] if (global.achiev[6, 7] == <code> || global.debug == 1) ds_list_add(temp_character, 13);
//> if (global.tebrakol[6] == <content update> && global.achiev[11, 8] == <code>) ds_list_add(temp_character, 12);
ZVRValue CharacterPool(ZVObjectBase* self, ZVObjectBase* other, bool quick) {
    bool dbg = GVAR(debug) == 1;
    ZVRValue pool = FUNC(ds_list_create);
    FUNC(ds_list_add, pool, 0, 1, 2, 3, 4);
    if (AchievementEarned(6, 2) || dbg) FUNC(ds_list_add, pool, 5);
    if (AchievementEarned(8, 1) || dbg) FUNC(ds_list_add, pool, 6);
    if (AchievementEarned(10, 3) || dbg) FUNC(ds_list_add, pool, 7);
    if (AchievementEarned(1, 8) || dbg) FUNC(ds_list_add, pool, 10);
    if (AchievementEarned(7, 7)) FUNC(ds_list_add, pool, 8);
    if (AchievementEarned(6, 8) || dbg) FUNC(ds_list_add, pool, 9);
    if (quick && (AchievementEarned(6, 7) || dbg)) FUNC(ds_list_add, pool, 13);
    if (GVAR(tebrakol)[6] == edition_markers::kContentUpdate && AchievementEarned(11, 8))
        FUNC(ds_list_add, pool, 12);
    return pool;
}
