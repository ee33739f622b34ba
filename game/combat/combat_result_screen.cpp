// The result screen of a finished fight: the outcome over the enemy's still picture, the reward's
// notice and its "gravy" button, the reward panel, and the "win" button whose after-combat
// sequence hands the run back to the location deck or to the story; and a custom enemy's credit.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

ZVLiteral L_gravy("gravy");
ZVLiteral L_win("win");
ZVLiteral L_story_combat_0("story combat 0");
ZVLiteral L_story_combat_1("story combat 1");
ZVLiteral L_box_cutter_colon_sp("box cutter: ");
ZVLiteral L_By_colon_sp("By: ");
constexpr int32_t kBackdrop = 109, kOverlays = 187, kVictoryFrame = 5, kEscapeFrame = 6, kFade = 314,
                  kBackgrounds = 104, kEnemyArt = 105, kItemPictures = 94, kEmptyCard = 180, kSparkle = 146;
constexpr int32_t kAfterCombatSound = 48;
// Steps from a finished fight (or a "gravy" press) to the reward screen.
constexpr int32_t kRewardDelay = 5;
// How far the sparkle moves on per drawn frame, and the frame it stops on.
constexpr double kSparkleStep = 0.6;
constexpr int32_t kSparkleLast = 7;
// The investigator whose chainsaw earns an achievement, and the broken box cutter's item row.
constexpr int32_t kChainsawPortrait = 155, kBrokenBoxCutter = 160;

void ButtonLabel(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text) {
    CALL(draw_text_zur, 404, 252 + GVAR(newvalign)[0], FUNC(string_hash_to_newline, text), 0);
}

//> if (wonindex < 7) wonindex += 0.6;
//> text_init(4, c_black, 1, 0);
void Sparkle(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(wonindex) < kSparkleLast) VAR(wonindex) += kSparkleStep;
    CALL(text_init, 4, c_black, fa_center, fa_top);
}

void Unlock(ZVObjectBase* self, ZVObjectBase* other, int32_t row, int32_t column) {
    if (GVAR(achiev)[row][column] == L_empty) CALL(achievement_unlock, row, column);
}

//> combat_aftercombat();
//> audio_stop_sound(48);
//> audio_sound_gain(global.music_combat, 0 * global.volume_ini, 0);
//> audio_sound_gain(global.music_mystery, global.volume_ini, 0);
//> if (global.item_eq_name == "No Weapon" && enemy_name == _transl.e25_setup[0]) <achievement 11, 3>;
//> if (global.item_eq_name == _transl.trnsl_baseballbat[0]) <achievement 1, 3>;
//> if (global.item_eq_name == _transl.trnsl_chainsaw[0] && global.char_portrait == 155) <achievement 9, 8>;
//> newcombat_death_skill();
//> if (story_combat == 0) {
//>     show_debug_message("story combat 0"); draw_card(0);
//>     if (custom == true && enemy_run == 0) switch (custom_prize[0]) {
//>         case "item": newcard_item_fronname(custom_prize[1]); break;
//>         case "spell": newcard_spell_fromname(custom_prize[1]); break;
//>         case "status": newcard_status_fromname(custom_prize[1]); break;
//>     }
//> }
//> if (story_combat == 1) { show_debug_message("story combat 1"); instance_destroy(); }
//> if (global.item_eq_name == _transl.trnsl_boxcutter[0]) {
//>     global.state_boxcutter -= 1;
//>     show_debug_message("box cutter: " + string(global.state_boxcutter));
//>     if (global.state_boxcutter < 1) {
//>         global.state_boxcutter = 1 + choose(0, 1, 1);
//>         <achievement 4, 0>;
//>         global.item_eq_name = _transl.trnsl_boxcutterbroken[0];
//>         global.item_eq_damage = dtb.idb[160][3]; global.item_eq_time = dtb.idb[160][4];
//>         global.item_eq_basechance = dtb.idb[160][5]; global.item_eq_boost = dtb.idb[160][10];
//>         global.item_eq_type = dtb.idb[160][6];
//>         global.item_hidden.spell_name = _transl.trnsl_boxcutterbroken[0];
//>         log(_transl.trnsl_boxcutterbroken[1]);
//>     }
//> }
void AfterCombat(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(combat_aftercombat);
    FUNC(audio_stop_sound, kAfterCombatSound);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
    auto itemName = [](const SZVVar& record) { return ZVRValue(ZVAt(_transl, record)[0]); };
    if (GVAR(item_eq_name) == L_No_Weapon && VAR(enemy_name) == ZVAt(_transl, g_VAR_e25_setup)[0])
        Unlock(self, other, 11, 3);
    if (GVAR(item_eq_name) == itemName(g_VAR_trnsl_baseballbat)) Unlock(self, other, 1, 3);
    if (GVAR(item_eq_name) == itemName(g_VAR_trnsl_chainsaw) && GVAR(char_portrait) == kChainsawPortrait)
        Unlock(self, other, 9, 8);
    CALL(newcombat_death_skill);
    if (VAR(story_combat) == 0) {
        ZVVQL_show_debug_message(L_story_combat_0);
        CALL(draw_card, 0);
        if (VAR(custom) == true && VAR(enemy_run) == 0) {
            ZVRValue kind = VAR(custom_prize)[0], name = VAR(custom_prize)[1];
            if (kind == L_item) CALL(newcard_item_fronname, name);
            if (kind == L_spell) CALL(newcard_spell_fromname, name);
            if (kind == L_status) CALL(newcard_status_fromname, name);
        }
    }
    if (VAR(story_combat) == 1) {
        ZVVQL_show_debug_message(L_story_combat_1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    if (GVAR(item_eq_name) == itemName(g_VAR_trnsl_boxcutter)) {
        GVAR(state_boxcutter) -= 1;
        ZVVQL_show_debug_message(L_box_cutter_colon_sp + FUNC(string, GVAR(state_boxcutter)));
        if (GVAR(state_boxcutter) < 1) {
            GVAR(state_boxcutter) = 1 + ZVChoose(0, 1, 1);
            Unlock(self, other, 4, 0);
            GVAR(item_eq_name) = itemName(g_VAR_trnsl_boxcutterbroken);
            ZVRValue row = ZVAt(dtb, g_VAR_idb)[kBrokenBoxCutter];
            GVAR(item_eq_damage) = row[3];
            GVAR(item_eq_time) = row[4];
            GVAR(item_eq_basechance) = row[5];
            GVAR(item_eq_boost) = row[10];
            GVAR(item_eq_type) = row[6];
            ZVAt(GVAR(item_hidden), g_VAR_spell_name) = itemName(g_VAR_trnsl_boxcutterbroken);
            CALL(log, ZVAt(_transl, g_VAR_trnsl_boxcutterbroken)[1]);
        }
    }
}
}  // namespace

//> draw_sprite_ext(109, 0, 0, 0, 1, 1, 0, c_black, 1);
//> draw_sprite_ext(187, 5, 0, 0, 1, 1, 0, c_white, 1);
//> if (won == 3 && (enemy_run == 0 || enemy_run == 1)) { draw_sprite(314, fadein, 0, 0); draw_sprite(314, fadein, 256, 0); }
//> draw_sprite(104, my_background, 0, 0);
//> if (custom == false) for (var k = 0; k < 3; k++) draw_sprite_ext(105, enemy_sprite[k][0], 0, 0, 1, 1, 0, c_white, 1);
//> else draw_sprite_ext(custom_art, 0, 0, 0, 1, 1, 0, c_white, 1);
//> if (enemy_run == 0) draw_sprite_ext(187, 5, 0, 0, 1, 1, 0, c_white, 1);
//> if (enemy_run == 1) draw_sprite_ext(187, 6, 0, 0, 1, 1, 0, c_white, 1);
//> if (enemy_health < 1 && won < 3 && enemy_reward == "" && trig == 0) { trig = 1; alarm[4] = 5; }
//> if (won == 1 && enemy_reward != "") { text_init(2, c_white, 0, 0); draw_text_zur(9, 195, string_hash_to_newline(string(_transl.combat_item[1])), 0); }
//> if (enemy_health < 1 && won < 3 && enemy_reward != "") {
//>     text_init(2, c_black, 1, 1); draw_text_zur(404, 252 + global.newvalign[0], string_hash_to_newline(_transl.combat[0]), 0);
//>     if (no_card_popup) clickable(311, 234, 496, 270, "gravy");
//>     if (thing_pressed == "gravy") { alarm[4] = 5; thing(); }
//> }
//> if (won == 3 && enemy_reward == "") <sparkle>;
//> if (won == 3 && enemy_reward != "") {
//>     <sparkle>;
//>     draw_sprite(94, 180, 32, 42); draw_sprite(94, enemy_reward_image, 32, 42);
//>     draw_sprite(146, 1, 18, 18); draw_sprite(146, wonindex, 18, 18);
//>     draw_text_zur(117, 25, string_hash_to_newline(string(_transl.combat_item[0])), 0);
//>     draw_text_zur(117, 144, string_hash_to_newline(enemy_reward_name), 0);
//> }
//> text_init(2, c_black, 1, 1);
//> if (won == 3) {
//>     draw_text_zur(404, 252 + global.newvalign[0], string_hash_to_newline(enemy_run == 0 ? _transl.combat[1] : _transl.combat[11]), 0);
//>     if (no_card_popup) clickable(311, 234, 496, 270, "win");
//>     if (thing_pressed == "win") <after combat>;
//> }
void CombatResultScreen(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    CombatSpriteExt(self, kBackdrop, 0, 0, 0, 1, 1, 0, c_black, 1);
    CombatSpriteExt(self, kOverlays, kVictoryFrame, 0, 0, 1, 1, 0, c_white, 1);
    if (VAR(won) == 3 && (VAR(enemy_run) == 0 || VAR(enemy_run) == 1)) {
        CombatSprite(self, kFade, VAR(fadein), 0, 0);
        CombatSprite(self, kFade, VAR(fadein), 256, 0);
    }
    CombatSprite(self, kBackgrounds, VAR(my_background), 0, 0);
    if (VAR(custom) == false) {
        for (int32_t k = 0; k < 3; ++k)
            CombatSpriteExt(self, kEnemyArt, VAR(enemy_sprite)[k][0], 0, 0, 1, 1, 0, c_white, 1);
    } else {
        CombatSpriteExt(self, VAR(custom_art), 0, 0, 0, 1, 1, 0, c_white, 1);
    }
    if (VAR(enemy_run) == 0) CombatSpriteExt(self, kOverlays, kVictoryFrame, 0, 0, 1, 1, 0, c_white, 1);
    if (VAR(enemy_run) == 1) CombatSpriteExt(self, kOverlays, kEscapeFrame, 0, 0, 1, 1, 0, c_white, 1);
    bool reward = !(VAR(enemy_reward) == L_empty);
    if (VAR(enemy_health) < 1 && VAR(won) < 3 && !reward && VAR(trig) == 0) {
        VAR(trig) = 1;
        ZVAlarm(self, 4) = kRewardDelay;
    }
    if (VAR(won) == 1 && reward) {
        CALL(text_init, 2, c_white, fa_left, fa_top);
        CALL(draw_text_zur, 9, 195,
             FUNC(string_hash_to_newline, FUNC(string, ZVAt(_transl, g_VAR_combat_item)[1])), 0);
    }
    if (VAR(enemy_health) < 1 && VAR(won) < 3 && reward) {
        CALL(text_init, 2, c_black, fa_center, fa_middle);
        ButtonLabel(self, other, ZVAt(_transl, g_VAR_combat)[0]);
        if (frame.no_card_popup) CALL(clickable, 311, 234, 496, 270, L_gravy);
        if (VAR(thing_pressed) == L_gravy) {
            ZVAlarm(self, 4) = kRewardDelay;
            CALL(thing);
        }
    }
    if (VAR(won) == 3 && !reward) Sparkle(self, other);
    if (VAR(won) == 3 && reward) {
        Sparkle(self, other);
        CombatSprite(self, kItemPictures, kEmptyCard, 32, 42);
        CombatSprite(self, kItemPictures, VAR(enemy_reward_image), 32, 42);
        CombatSprite(self, kSparkle, 1, 18, 18);
        CombatSprite(self, kSparkle, VAR(wonindex), 18, 18);
        CALL(draw_text_zur, 117, 25,
             FUNC(string_hash_to_newline, FUNC(string, ZVAt(_transl, g_VAR_combat_item)[0])), 0);
        CALL(draw_text_zur, 117, 144, FUNC(string_hash_to_newline, VAR(enemy_reward_name)), 0);
    }
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    if (VAR(won) == 3) {
        if (VAR(enemy_run) == 0) ButtonLabel(self, other, ZVAt(_transl, g_VAR_combat)[1]);
        if (VAR(enemy_run) == 1) ButtonLabel(self, other, ZVAt(_transl, g_VAR_combat)[11]);
        if (frame.no_card_popup) CALL(clickable, 311, 234, 496, 270, L_win);
        if (VAR(thing_pressed) == L_win) AfterCombat(self, other);
    }
}

//> if (custom == true && intro != 0) {
//>     text_init(4, c_white, 0, 0);
//>     draw_text_outline(5, 172, "By: " + string(custom_fanevent[numb][3]));
//> }
void CombatAuthorCredit(ZVObjectBase* self, ZVObjectBase* other) {
    if (!(VAR(custom) == true) || VAR(intro) == 0) return;
    CALL(text_init, 4, c_white, fa_left, fa_top);
    CALL(draw_text_outline, 5, 172, L_By_colon_sp + FUNC(string, VAR(custom_fanevent)[VAR(numb)][3]));
}
