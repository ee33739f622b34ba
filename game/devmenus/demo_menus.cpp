// The show demos' panels (`paxdemo` 1 or 2): the title menu's start buttons and language buttons
// (paxdemo_omenufront), the character screen's panel of two fixed investigators
// (paxdemo_characterselect, and its unused twin pax2demo_characterselect), and the first demo's
// fixed old god, music and hand-over to the town at the summoning's close (paxdemo_godselect).
#include "game/devmenus/devmenus.h"

namespace {
ZVLiteral L_pax1start("pax1start");
ZVLiteral L_pax2start("pax2start");
ZVLiteral L_langen("langen");
ZVLiteral L_langjp("langjp");
ZVLiteral L_u300c("「");
ZVLiteral L_u300d("」");
ZVLiteral L_vedid("vedid");
ZVLiteral L_mystery_name("mystery_name");
ZVLiteral L_my_char("my_char");
ZVLiteral L_text("text");

constexpr int kFirstDemo = 1, kSecondDemo = 2;
constexpr int kStartLabelRow = 8;
constexpr int kRestartAlarm = 5;

// A demo mystery's name between corner brackets, black with a one-pixel white edge, centred.
//>     text_init(2, 16777215, 1, 0);
//>     draw_text(xx + 110, <y>, m); draw_text(xx + 112, <y>, m); draw_text(xx + 111, <y> - 1, m); draw_text(xx + 111, <y> + 1, m);
//>     text_init(2, 0, 1, 0);
//>     draw_text(xx + 111, <y>, m);
void DrawMysteryLabel(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& name, int y) {
    ZVRValue m = L_u300c + ZVAt(game_objects::_transl, name)[0] + L_u300d;
    CALL(text_init, 2, c_white, fa_center, fa_top);
    FUNC(draw_text, VAR(xx) + 110, y, m);
    FUNC(draw_text, VAR(xx) + 112, y, m);
    FUNC(draw_text, VAR(xx) + 111, y - 1, m);
    FUNC(draw_text, VAR(xx) + 111, y + 1, m);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, VAR(xx) + 111, y, m);
}

//>     if (thing_pressed == "<button>") { global.language = <language>; scr_systemsave_quick(); alarm[5] = 1; }
void LanguageButton(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& button, int language) {
    if (VAR(thing_pressed) != button) return;
    GVAR(language) = language;
    CALL(scr_systemsave_quick);
    ZVAlarm(self, kRestartAlarm) = 1;
}
}  // namespace

//> function paxdemo_omenufront() {
//>     var t = scrScript(8, global.LOC_ui);
//>     if (global.paxdemo == 2) {
//>         draw_text(xx + 156, 207, t); draw_text(xx + 155, 207, t);
//>         text_init(2, 0, 2, 0);
//>         clickable(xx, 205, xx + 158, 222, "pax2start");
//>         text_init(2, 0, 2, 0);
//>     }
//>     if (global.paxdemo == 1) {
//>         clickable(xx + 186, 162, xx + 199, 176, "langen");
//>         clickable(xx + 186, 178, xx + 199, 192, "langjp");
//>         <language button "langen", 0>
//>         <language button "langjp", 1>
//>         clickable(xx, 205, xx + 222, 226, "pax1start");
//>         <mystery label trn_mystery07_name at 209>
//>         clickable(xx, 229, xx + 222, 250, "pax2start");
//>         <mystery label trn_mystery16_name at 233>
//>     }
//> }
ZVRValue& vql_Script_paxdemo_omenufront(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue t = CALL(scrScript, kStartLabelRow, GVAR(LOC_ui));
    if (GVAR(paxdemo) == kSecondDemo) {
        FUNC(draw_text, VAR(xx) + 156, 207, t);
        FUNC(draw_text, VAR(xx) + 155, 207, t);
        CALL(text_init, 2, c_black, fa_right, fa_top);
        CALL(clickable, VAR(xx), 205, VAR(xx) + 158, 222, L_pax2start);
        CALL(text_init, 2, c_black, fa_right, fa_top);
    }
    if (GVAR(paxdemo) == kFirstDemo) {
        CALL(clickable, VAR(xx) + 186, 162, VAR(xx) + 199, 176, L_langen);
        CALL(clickable, VAR(xx) + 186, 178, VAR(xx) + 199, 192, L_langjp);
        LanguageButton(self, other, L_langen, 0);
        LanguageButton(self, other, L_langjp, 1);
        CALL(clickable, VAR(xx), 205, VAR(xx) + 222, 226, L_pax1start);
        DrawMysteryLabel(self, other, g_VAR_trn_mystery07_name, 209);
        CALL(clickable, VAR(xx), 229, VAR(xx) + 222, 250, L_pax2start);
        DrawMysteryLabel(self, other, g_VAR_trn_mystery16_name, 233);
    }
    return result;
}

namespace {
constexpr int kMarkerSprite = 145, kDecorSprite = 95, kTopDecorSprite = 226;

struct Investigator {
    const ZVLiteral* id;
    int number;        // options_character's investigator
    int introduction;  // element of transl_pax
    int markerY;
};
const Investigator kInvestigators[] = {{&L_vezad, 5, 0, 14}, {&L_vedid, 1, 1, 35}};

// The panel's own texts start empty where the screen has not set them (the second demo sets none
// before the first pick).
void StartEmpty(ZVObjectBase* self, ZVObjectBase* other, const ZVLiteral& name, SZVVar& variable) {
    if (!ZVBool(FUNC(variable_instance_exists, VAR(id), name))) ZVVar(self, variable) = L_empty;
}

//> if (thing_pressed == "<id>") { thing(); options_character(<number>); yy = 0; paxyy = 0; mystery_name = _transl.transl_pax[2]; my_char = "<id>"; }
void Pick(ZVObjectBase* self, ZVObjectBase* other, const Investigator& who, const ZVRValue& pressed) {
    if (pressed != *who.id) return;
    CALL(thing);
    CALL(options_character, who.number);
    VAR(yy) = 0;
    VAR(paxyy) = 0;
    VAR(mystery_name) = ZVAt(game_objects::_transl, g_VAR_transl_pax)[2];
    VAR(my_char) = *who.id;
}

//> if (my_char == "<id>") {
//>     pc88_image_draw(0);
//>     (vezad only) draw_sprite(145, 0, 446, 14);
//>     text = _transl.transl_pax[<introduction>];
//>     draw_sprite(95, 9, 471, 130); draw_sprite(95, 23, 471, paxyy + 130);
//> }
void ShowChosen(ZVObjectBase* self, ZVObjectBase* other, const Investigator& who) {
    if (VAR(my_char) != *who.id) return;
    CALL(pc88_image_draw, 0);
    if (who.id == &L_vezad) ZVVQL_draw_sprite(self, kMarkerSprite, 0, 446, 14);
    VAR(text) = ZVAt(game_objects::_transl, g_VAR_transl_pax)[who.introduction];
    ZVVQL_draw_sprite(self, kDecorSprite, 9, 471, 130);
    ZVVQL_draw_sprite(self, kDecorSprite, 23, 471, static_cast<float>(ZVReal(VAR(paxyy) + 130)));
}

ZVRValue& CharacterPanel(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result) {
    result = ZVRValue();
    StartEmpty(self, other, L_mystery_name, g_VAR_mystery_name);
    StartEmpty(self, other, L_my_char, g_VAR_my_char);
    StartEmpty(self, other, L_text, g_VAR_text);
    int32_t sprite = ZVInt(ZVRValue(ZVSpriteIndex(self)));
    CALL(draw_wavy, 0, 0, sprite, 13, 1, 0.05, VAR(sinus));
    CALL(draw_wavy, 0, 0, sprite, 14, 2, 0.1, VAR(sinus));
    ZVVQL_draw_sprite(self, sprite, 15, 0, 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, 572, 2, FUNC(string_hash_to_newline, VAR(mystery_name)));
    CALL(clickable, 452, 20, 469, 37, L_vezad);
    CALL(clickable, 452, 41, 469, 58, L_vedid);
    for (const Investigator& who : kInvestigators) Pick(self, other, who, VAR(thing_pressed));
    for (const Investigator& who : kInvestigators) ShowChosen(self, other, who);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    FUNC(draw_text, 572, 30, FUNC(string_hash_to_newline, VAR(text)));
    ZVVQL_draw_sprite(self, kTopDecorSprite, 0, 470, static_cast<float>(ZVReal(VAR(yy))));
    for (const Investigator& who : kInvestigators)
        if (VAR(my_char) == *who.id)
            ZVVQL_draw_sprite(self, kMarkerSprite, 0, 446, static_cast<float>(who.markerY));
    return result;
}
}  // namespace

//> function paxdemo_characterselect() {
//>     draw_wavy(0, 0, sprite_index, 13, 1, 0.05, sinus);
//>     draw_wavy(0, 0, sprite_index, 14, 2, 0.1, sinus);
//>     draw_sprite(sprite_index, 15, 0, 0);
//>     text_init(2, 0, 1, 0);
//>     draw_text(572, 2, string_hash_to_newline(mystery_name));
//>     clickable(452, 20, 469, 37, "vezad");
//>     clickable(452, 41, 469, 58, "vedid");
//>     <pick "vezad", 5>
//>     <pick "vedid", 1>
//>     <chosen "vezad">
//>     <chosen "vedid">
//>     text_init(4, 16777215, 1, 0);
//>     draw_text(572, 30, string_hash_to_newline(text));
//>     draw_sprite(226, 0, 470, yy);
//>     if (my_char == "vezad") draw_sprite(145, 0, 446, 14);
//>     if (my_char == "vedid") draw_sprite(145, 0, 446, 35);
//> }
ZVRValue& vql_Script_paxdemo_characterselect(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    return CharacterPanel(self, other, result);
}

//> function pax2demo_characterselect() { <the same as paxdemo_characterselect> }
ZVRValue& vql_Script_pax2demo_characterselect(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    return CharacterPanel(self, other, result);
}

namespace {
constexpr int kDemoGod = 4;
constexpr int kOutfitPortrait = 156, kDemoOutfit = 23;
constexpr int kSelectionMusicA = 6, kSelectionMusicB = 5;
constexpr int kTownJingle = 62, kTownLoop = 56;
}  // namespace

//> function paxdemo_godselect() {
//>     if (global.paxdemo == 1) {
//>         script_menugod();
//>         audio_stop_sound(6); audio_stop_sound(5);
//>         audio_play_sound(global.music_mystery, 1, 1);
//>         audio_sound_gain(global.music_mystery, 0 * global.volume_ini, 0);
//>         audio_sound_pitch(global.music_mystery, 1);
//>         audio_play_sound(global.music_combat, 1, 1);
//>         audio_sound_gain(global.music_combat, 0 * global.volume_ini, 0);
//>         if (global.char_portrait == 156) global.cloth = 23;
//>         global.chosen_god = 4;
//>         instance_destroy();
//>         with (o_spiral_black) instance_destroy();
//>         with (perm_curtain) instance_destroy();
//>         mac_town.visible = true;
//>         mac_town.logo_index = 0;
//>         audio_play_sound_ext(62, 1, 0);
//>         audio_play_sound(56, 1, 1);
//>         audio_sound_pitch(56, 0.9);
//>         audio_sound_gain(56, 1 * global.volume_ini, 0);
//>     }
//> }
ZVRValue& vql_Script_paxdemo_godselect(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(paxdemo) != kFirstDemo) return result;
    CALL(script_menugod);
    FUNC(audio_stop_sound, kSelectionMusicA);
    FUNC(audio_stop_sound, kSelectionMusicB);
    FUNC(audio_play_sound, GVAR(music_mystery), 1, 1);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    FUNC(audio_play_sound, GVAR(music_combat), 1, 1);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    if (GVAR(char_portrait) == kOutfitPortrait) GVAR(cloth) = kDemoOutfit;
    GVAR(chosen_god) = kDemoGod;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    WITH(game_objects::o_spiral_black) ZVVQL_instance_destroy(self, other, 0, nullptr);
    WITH(game_objects::perm_curtain) ZVVQL_instance_destroy(self, other, 0, nullptr);
    ZVAt(game_objects::mac_town, g_VAR_visible) = true;
    ZVAt(game_objects::mac_town, g_VAR_logo_index) = 0;
    CALL(audio_play_sound_ext, kTownJingle, 1, 0);
    FUNC(audio_play_sound, kTownLoop, 1, 1);
    FUNC(audio_sound_pitch, kTownLoop, 0.9);
    FUNC(audio_sound_gain, kTownLoop, 1 * GVAR(volume_ini), 0);
    return result;
}
