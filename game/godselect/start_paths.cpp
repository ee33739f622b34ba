// The ways the old-god screen starts the run: the trade-show demo at creation, the continued run,
// the content switch, the random draw of quick random runs and challenges, and challenge 1's god.
// Each ends in summon_end, which removes the screen.
#include "game/achievements/unlock_codes.h"
#include "game/godselect/godselect.h"

namespace {
// A saved old god the run can take: one with a card. Anything else a save holds (a text, a
// number outside them) continues with the dormant god's card, 99, rather than stopping the game.
constexpr int kDormantGod = 99;
bool SavedGodHasACard(const ZVRValue& god) {
    if (god.Kind() != VALUE_NUMBER) return false;
    for (int known : {1, 2, 3, 4, 5, 6, 7, 9, 10, kDormantGod})
        if (god == known) return true;
    return false;
}

//> var draw = ds_list_create();
//> ds_list_add(draw, 6, 4, 3, 2);
//> if (<god 5 unlocked>) ds_list_add(draw, 5);
//> if (<god 9 unlocked>) ds_list_add(draw, 9);
//> if (<god 7 unlocked>) ds_list_add(draw, 7);
//> if (<god 1 unlocked>) ds_list_add(draw, 1);
//> if (<god 10 unlocked>) ds_list_add(draw, 10);
//> ds_list_shuffle(draw);
//> god = ds_list_find_value(draw, 0);
//> ds_list_destroy(draw);
void RandomDraw(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue draw = FUNC(ds_list_create);
    FUNC(ds_list_add, draw, 6, 4, 3, 2);
    for (int god : {5, 9, 7, 1, 10})
        if (GodUnlocked(god)) FUNC(ds_list_add, draw, god);
    FUNC(ds_list_shuffle, draw);
    VAR(god) = FUNC(ds_list_find_value, draw, 0);
    FUNC(ds_list_destroy, draw);
}

// The picker entry of a saved backstory (the rules' value): the entries of 6 to 9 are the values
// 7, 8, 5 and 6; anything without an entry takes the first.
int BackgroundEntry(const ZVRValue& backstory) {
    constexpr int kEntry[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4},   {4, 5},   {7, 6},
                                 {8, 7}, {5, 8}, {6, 9}, {10, 10}, {11, 11}, {12, 12}};
    for (const auto& [story, entry] : kEntry)
        if (backstory == story) return entry;
    return 1;
}

//> random_game = 0 (where given); audio_stop_sound(6); audio_stop_sound(5); summon_end();
void Summon(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_stop_sound, 6);
    FUNC(audio_stop_sound, 5);
    CALL(summon_end);
}
}  // namespace

//> if (global.loading == true && global.trt == 0) {
//>     global.trt = 1;
//>     playthrough_load();
//>     god = global.chosen_god;
//>     audio_stop_sound(6); audio_stop_sound(5);
//>     options_background(<the picker entry of global.backstory>);
//>     global.backstory_reminder = false;
//>     summon_end(); exit;
//> }
//> if (global.paxdemo == 0 && global.tebrakol[8] == <switch code>) { global.random_game = 0; god = 5; <stop 6, 5>; summon_end(); exit; }
//> if (global.random_game == 1 && global.loading == false) { global.random_game = 0; <random draw>; <stop 6, 5>; summon_end(); exit; }
//> if (global.challenge >= 2 && global.challenge <= 7) { global.random_game = 0; <random draw>; <stop 6, 5>; summon_end(); exit; }
//> if (global.challenge == 1) { global.random_game = 0; god = 4; <stop 6, 5>; summon_end(); exit; }
bool GodScreenStartPaths(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(loading) == true && GVAR(trt) == 0) {
        GVAR(trt) = 1;
        CALL(playthrough_load);
        VAR(god) = GVAR(chosen_god);
        if (!SavedGodHasACard(VAR(god))) VAR(god) = kDormantGod;
        FUNC(audio_stop_sound, 6);
        FUNC(audio_stop_sound, 5);
        CALL(options_background, BackgroundEntry(GVAR(backstory)));
        GVAR(backstory_reminder) = false;
        CALL(summon_end);
        return true;
    }
    if (GVAR(paxdemo) == 0 && GVAR(tebrakol)[8] == edition_markers::kTradeShow) {
        GVAR(random_game) = 0;
        VAR(god) = 5;
        Summon(self, other);
        return true;
    }
    if (GVAR(random_game) == 1 && GVAR(loading) == false) {
        GVAR(random_game) = 0;
        RandomDraw(self, other);
        Summon(self, other);
        return true;
    }
    if (GVAR(challenge) >= 2 && GVAR(challenge) <= 7) {
        GVAR(random_game) = 0;
        RandomDraw(self, other);
        Summon(self, other);
        return true;
    }
    if (GVAR(challenge) == 1) {
        GVAR(random_game) = 0;
        VAR(god) = 4;
        Summon(self, other);
        return true;
    }
    return false;
}

//> if (global.what_demo == 0) options_character(4);
//> if (global.what_demo == 1) options_character(1);
//> god = 4;
//> var spell = instance_create(519, 0, o_spell_small);
//> spell.spell_name = _transl.trnsl_cauterize;
//> newcard_item(613);
//> newcard_item(603);
//> summon_end();
void GodScreenDemoStart(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(what_demo) == 0) CALL(options_character, 4);
    if (GVAR(what_demo) == 1) CALL(options_character, 1);
    VAR(god) = 4;
    ZVRValue spell = CALL(instance_create, 519, 0, game_objects::o_spell_small);
    // The row's name is the spell's text in the language, as every other grant gives it (the whole
    // row of texts would stop the SPELLS tab's draw of the row with a script error).
    ZVAt(spell, g_VAR_spell_name) = ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_cauterize)[0]);
    CALL(newcard_item, 613);
    CALL(newcard_item, 603);
    CALL(summon_end);
}
