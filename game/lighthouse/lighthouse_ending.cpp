// The top of the lighthouse `card_lighthouseending`: the investigator before the old god's sigil,
// candles and offering. On arrival it grants the achievements the run has earned; "symbol" stops
// every sound and starts the final moment (the picture rising), after which a press anywhere
// leads to the good ending.
#include "game/lighthouse/ending_achievements.gen.h"
#include "game/lighthouse/ending_pictures.gen.h"
#include "game/lighthouse/lighthouse.h"

namespace {
ZVLiteral L_symbol("symbol");
ZVLiteral L_Rested_colon("Rested:");

constexpr int32_t kScene = 281;
constexpr int32_t kPortraits = 166;
constexpr int kCustomFigure = 7;
// The frame drawn where the tables name none (an old god or a portrait outside them), which the
// Draw would otherwise read unset.
constexpr int kUnsetFrame = 0;
constexpr int kPortraitBuiltIn = 99;
constexpr int kFinalTrack = 100;

void Grant(ZVObjectBase* self, ZVObjectBase* other, int row, int column) {
    if (GVAR(achiev)[row][column] == L_empty) CALL(achievement_unlock, row, column);
}

float Frame(ZVObjectBase* self, const SZVVar& frame) {
    return static_cast<float>(ZVReal(ZVVar(self, frame)));
}
}  // namespace

//> if (global.<record> == <wanted> (or > <wanted> where above) && global.achiev[<row>][<column>] == "") achievement_unlock(<row>, <column>);
void EndingAchievementRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record, bool above,
                          double wanted, int row, int column) {
    const ZVRValue& value = ZVGlobal(record);
    if (above ? value > wanted : value == wanted) Grant(self, other, row, column);
}

//> if (global.char_portrait == <portrait>) my_sprite = <frame>;
void EndingPortraitRow(ZVObjectBase* self, ZVObjectBase*, int portrait, int frame) {
    if (GVAR(char_portrait) == portrait) VAR(my_sprite) = frame;
}

//> if (global.chosen_god == <god>) { my_sigil = <sigil>; candle = <candle>; item = <item>; }
void EndingOfferingRow(ZVObjectBase* self, ZVObjectBase*, int god, int sigil, int candle, int item) {
    if (!(GVAR(chosen_god) == god)) return;
    VAR(my_sigil) = sigil;
    VAR(candle) = candle;
    VAR(item) = item;
}

//> (card_lighthouseending: Create)
void vql_Object_card_lighthouseending_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(event_location) = L_empty;
    VAR(sinus) = 0;
    VAR(crushed) = false;
    VAR(crush_y) = 200;
    VAR(my_sprite) = kUnsetFrame;
    VAR(my_sigil) = kUnsetFrame;
    VAR(candle) = kUnsetFrame;
    VAR(item) = kUnsetFrame;
    EndingPortrait(self, other);
    EndingOffering(self, other);
    if (GVAR(game_rested) == 0) Grant(self, other, 3, 8);
    ZVVQL_show_debug_message(L_Rested_colon + FUNC(string, GVAR(game_rested)));
    EndingAchievementRows(self, other);
    if (GVAR(char_portrait) == 154 && GVAR(chosen_god) == 6 && GVAR(difficulty) == 2)
        Grant(self, other, 8, 0);
}

//> (card_lighthouseending: Step)
void vql_Object_card_lighthouseending_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
    if (VAR(crushed) == ZVRValue(true)) VAR(crush_y) -= 1;
}

//> (card_lighthouseending: Alarm 2)
void vql_Object_card_lighthouseending_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
    CALL(audio_play_sound_ext, 40, 1, 0);
    CALL(audio_play_sound_ext, 70, 1, 0);
    FUNC(audio_play_sound, kFinalTrack, 1, false);
    FUNC(audio_sound_gain, kFinalTrack, GVAR(volume_ini) * 1, 0);
    FUNC(audio_sound_pitch, kFinalTrack, 0.8);
}

//> (card_lighthouseending: Draw)
void vql_Object_card_lighthouseending_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const bool crushed = VAR(crushed) == ZVRValue(true);
    CALL(draw_wavy, 0, 0, kScene, 2, 2, 0.05, VAR(sinus) / 2);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 256, 5, lighthouse::Text(6), VAR(sep), 180);
    ZVVQL_draw_sprite_ext(self, 74, 0, 512, static_cast<float>(ZVReal(VAR(crush_y))), 1, 1, 180, c_white, 1);
    ZVVQL_draw_sprite(self, 69, Frame(self, g_VAR_my_sigil), 104, 193);
    ZVVQL_draw_sprite(self, kScene, 1, 0, 0);
    ZVVQL_draw_sprite(self, 70, Frame(self, g_VAR_candle), 0, 40);
    if (!crushed) {
        ZVVQL_draw_sprite(self, 67, Frame(self, g_VAR_item), 0, 40);
        CALL(draw_wavy, 0, 0, kScene, 4, 2, 0.05, VAR(sinus));
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 256, 5, lighthouse::Text(7), VAR(sep), 200);
    }
    //> if (global.isCharacter_custom == 99) draw_sprite(166, my_sprite, 0, 118); else draw_sprite(global.custom_character[global.isCharacter_custom][7], 0, 0, 118);
    if (GVAR(isCharacter_custom) == kPortraitBuiltIn)
        ZVVQL_draw_sprite(self, kPortraits, Frame(self, g_VAR_my_sprite), 0, 118);
    else
        ZVVQL_draw_sprite(self, ZVInt(GVAR(custom_character)[GVAR(isCharacter_custom)][kCustomFigure]), 0, 0,
                          118);
    if (crushed) CALL(clickable_hidden, 0, 0, 512, 288, L_continue);
    if (VAR(thing_pressed) == L_continue) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, lighthouse::kGoodEnding);
    }
    ZVVQL_draw_sprite(self, 96, 0, 0, 0);
    ZVVQL_draw_sprite(self, 261, 0, 0, 288);
    if (!crushed) CALL(clickable, 205, 158, 297, 280, L_symbol);
    if (VAR(thing_pressed) == L_symbol) {
        CALL(thing);
        VAR(crushed) = true;
        FUNC(audio_stop_all);
        ZVAlarm(self, 2) = 1;
    }
}
