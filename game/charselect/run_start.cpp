// The ways out of the character screen: the two direct starts of the set-up screen, the random
// roll (also the pass-through of a continued run) and "continue"; each hands the run to the
// old-god selection screen.
#include "game/achievements/achievements.h"
#include "game/characters/characters.h"
#include "game/charselect/charselect.h"

void HandOverToOldGods(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_stop_sound, 51);
    CALL(audio_play_sound_ext, 30, 1, 0);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, game_objects::cardgod_godselect);
}

namespace {
ZVLiteral L_quick("quick");

// The backgrounds a roll draws from (picker numbers); the random button leaves out 8 to 11.
//> temp_background = ds_list_create();
//> ds_list_add(temp_background, 1);
//> if (global.achiev[<row>, <column>] == <code>) ds_list_add(temp_background, <background>);
//>     // each row of cells; the random button leaves out backgrounds 8 to 11
ZVRValue BackgroundPool(ZVObjectBase* self, ZVObjectBase* other, bool random) {
    ZVRValue pool = FUNC(ds_list_create);
    FUNC(ds_list_add, pool, 1);
    const int cells[][3] = {{2, 7, 2}, {3, 7, 3},  {4, 7, 4},  {5, 7, 5},   {6, 2, 7},
                            {7, 7, 8}, {8, 10, 4}, {9, 10, 5}, {10, 10, 6}, {11, 10, 7}};
    for (const auto& [background, row, column] : cells)
        if ((!random || background <= 7) && AchievementEarned(row, column))
            FUNC(ds_list_add, pool, background);
    return pool;
}

// The pick of a roll from its shuffled pool: the first element. The pool is released after the
// pick, since nothing reads it again.
//> ds_list_find_value(pool, 0)
ZVRValue Pick(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& pool) {
    ZVRValue picked = FUNC(ds_list_find_value, pool, 0);
    FUNC(ds_list_destroy, pool);
    return picked;
}

}  // namespace

//> if (global.skip_options == true && global.skip_option == "activity" && global.loading == false) {
//>     global.random_game = 1; thing_pressed = "";
//>     global.timeline = choose(0);
//>     options_character(1);
//>     global.stat_vary = 0;
//>     script_newcharacter();
//>     <hand-over>
//> }
//> if (global.skip_options == true && global.skip_option == "quick" && global.loading == false) {
//>     global.random_game = 1; thing_pressed = "";
//>     global.stat_vary = choose(0, 1);
//>     <investigator pool, quick play>; ds_list_shuffle(temp_character); options_character(ds_list_find_value(temp_character, 0));
//>     script_newcharacter();
//>     global.contentperks = choose(true, true, false);
//>     <background pool>; ds_list_shuffle(temp_background); options_background(ds_list_find_value(temp_background, 0));
//>     audio_stop_sound(51);
//>     instance_destroy();
//>     instance_create(0, 0, cardgod_godselect);
//> }
//> if (global.loading == true) thing_pressed = "random";
//> if (thing_pressed == "random") {
//>     global.random_game = 1; thing_pressed = "";
//>     global.timeline = choose(99, 0, 0, 0, 1, 1);
//>     <investigator pool, random>; ds_list_shuffle(temp_character);
//>     <background pool, random>; ds_list_shuffle(temp_background);
//>     options_background(ds_list_find_value(temp_background, 0));
//>     progress_character = ds_list_find_value(temp_character, 0);
//>     script_newcharacter();
//>     global.stat_vary = choose(0, 1);
//>     if (global.loading == true) options_character(14);
//>     script_newcharacter();
//>     audio_stop_sound(51);
//>     if (global.loading == false) audio_play_sound_ext(30, 1, 0);
//>     instance_create(0, 0, o_curtain_big);
//>     instance_destroy();
//>     instance_create(0, 0, cardgod_godselect);
//> }
//> if (thing_pressed == "continue") {
//>     if (global.backstory == 16) { <background pool>; ds_list_shuffle(temp_background); options_background(ds_list_find_value(temp_background, 0)); }
//>     global.random_game = 0; thing_pressed = "";
//>     if (global.isCharacter_custom == 99) script_newcharacter();
//>     <hand-over>
//> }
void RandomRollAndStart(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame&) {
    bool direct = GVAR(skip_options) == true && GVAR(loading) == false;
    if (direct && GVAR(skip_option) == L_activity) {
        GVAR(random_game) = 1;
        VAR(thing_pressed) = L_empty;
        GVAR(timeline) = ZVChoose(0);
        CALL(options_character, 1);
        GVAR(stat_vary) = 0;
        CALL(script_newcharacter);
        HandOverToOldGods(self, other);
    }
    if (direct && GVAR(skip_option) == L_quick) {
        GVAR(random_game) = 1;
        VAR(thing_pressed) = L_empty;
        GVAR(stat_vary) = ZVChoose(0, 1);
        VAR(temp_character) = CharacterPool(self, other, true);
        FUNC(ds_list_shuffle, VAR(temp_character));
        CALL(options_character, Pick(self, other, VAR(temp_character)));
        CALL(script_newcharacter);
        GVAR(contentperks) = ZVChoose(true, true, false);
        VAR(temp_background) = BackgroundPool(self, other, false);
        FUNC(ds_list_shuffle, VAR(temp_background));
        CALL(options_background, Pick(self, other, VAR(temp_background)));
        FUNC(audio_stop_sound, 51);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::cardgod_godselect);
    }
    if (GVAR(loading) == true) VAR(thing_pressed) = L_random;
    if (VAR(thing_pressed) == L_random) {
        GVAR(random_game) = 1;
        VAR(thing_pressed) = L_empty;
        GVAR(timeline) = ZVChoose(99, 0, 0, 0, 1, 1);
        VAR(temp_character) = CharacterPool(self, other, false);
        FUNC(ds_list_shuffle, VAR(temp_character));
        VAR(temp_background) = BackgroundPool(self, other, true);
        FUNC(ds_list_shuffle, VAR(temp_background));
        CALL(options_background, Pick(self, other, VAR(temp_background)));
        VAR(progress_character) = Pick(self, other, VAR(temp_character));
        CALL(script_newcharacter);
        GVAR(stat_vary) = ZVChoose(0, 1);
        if (GVAR(loading) == true) CALL(options_character, 14);
        CALL(script_newcharacter);
        FUNC(audio_stop_sound, 51);
        if (GVAR(loading) == false) CALL(audio_play_sound_ext, 30, 1, 0);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::cardgod_godselect);
    }
    if (VAR(thing_pressed) == L_continue) {
        if (GVAR(backstory) == 16) {
            VAR(temp_background) = BackgroundPool(self, other, false);
            FUNC(ds_list_shuffle, VAR(temp_background));
            CALL(options_background, Pick(self, other, VAR(temp_background)));
        }
        GVAR(random_game) = 0;
        VAR(thing_pressed) = L_empty;
        if (GVAR(isCharacter_custom) == 99) CALL(script_newcharacter);
        HandOverToOldGods(self, other);
    }
}
