// The new-run setup screen `o_loading`: its start values, the music and curtains that open it,
// the pack lists of the content-pack page, its timers, the exit to the run, and the part of the
// Draw event that runs before the page of the moment.
#include "game/runsetup/runsetup.h"

namespace {
ZVLiteral L_hash2_plussign("##+");
ZVLiteral L_playthrough("playthrough");

// The four curtain pieces at the screen's fixed corners.
void CornerCurtains(ZVObjectBase* self, ZVObjectBase* other) {
    const int corners[4][2] = {{0, 0}, {512, 0}, {0, 288}, {512, 288}};
    for (const auto& corner : corners) {
        VAR(a) = CALL(instance_create, corner[0], corner[1], game_objects::o_curtain_big);
        ZVAt(VAR(a), g_VAR_depth) = -99999;
    }
}

// Element 0 of each named text array of the text holder, joined by "#".
ZVRValue PackList(std::initializer_list<SZVVar*> arrays) {
    ZVRValue list = L_empty;
    bool first = true;
    for (SZVVar* array : arrays) {
        if (!first) list = list + L_hash;
        list = list + ZVAt(game_objects::_transl, *array)[0];
        first = false;
    }
    return list;
}
}  // namespace

void SetupMusicOn(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_sound_gain, 51, 0, 0);
    FUNC(audio_sound_pitch, 51, 1);
    FUNC(audio_play_sound, 57, 1, true);
    FUNC(audio_sound_gain, 57, GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, 57, 0.6);
}

void SetupCornerCurtains(ZVObjectBase* self, ZVObjectBase* other) {
    CornerCurtains(self, other);
}

//> audio_play_sound_ext(38, 1, false);
//> audio_sound_pitch(51, 0.9); audio_sound_gain(51, 0, 0);
//> sinus = 0; shown_time = "";
//> global.temp_death = 0; global.temp_difficulty = 1; global.diff_newspaper = false; global.timeline = 0;
//> check = false; fade_img = 0; newspaper_x = 40; newspaper_entered = 0; newspaper_black = 0;
//> palette_basic();
//> depth = -2;
//> click_init();
//> pallete_max = 73; state = 3;
//> if (global.askagain_ini == 1) {
//>     if (global.paxdemo == 1) global.seedcode = 0;
//>     else {
//>         audio_sound_gain(51, 0, 0); audio_sound_pitch(51, 1);
//>         audio_play_sound(57, 1, true); audio_sound_gain(57, global.volume_ini, 0); audio_sound_pitch(57, 0.6);
//>         state = 4;
//>     }
//>     audio_play_sound_ext(39, 1, false);
//>     a = instance_create(0, 0, o_curtain_big); a.depth = -99999;   (and at (512, 0), (0, 288), (512, 288))
//> }
//> walizka = 0; scale = 0;
//> xx = 0; yy = 0;
//> a = instance_create(0, y - 20, o_curtain_big); a.depth = -99999;
//> a = instance_create(512, y + 268, o_curtain_big); a.depth = -99999;
//> a = instance_create(0, y + 268, o_curtain_big); a.depth = -99999;
//> a = instance_create(512, y - 20, o_curtain_big); a.depth = -99999;
//> global.achiev[0] = false;
//> thing_pressed = ""; dech = 0; alarm[0] = 30;
//> num1 = irandom(25) + 1; num2 = irandom(25) + 1; num3 = irandom(25) + 1;
//> num4 = irandom(25) + 1; num5 = irandom(25) + 1;
//> a1 = 2; a2 = 2; a3 = 2; a4 = 2; a5 = 2;
//> pack_a = _transl.evt131[0] + "#" + _transl.evt132[0] + "#" + _transl.evt133[0] + "#" + _transl.evt134[0]
//>     + "#" + _transl.evt135[0] + "#" + _transl.e64_setup[0] + "#" + _transl.e65_setup[0] + "#" + _transl.e66_setup[0];
//> pack_b = _transl.evt136[0] + "#" + _transl.evt137[0] + "#" + _transl.evt138[0] + "#" + _transl.evt139[0]
//>     + "#" + _transl.evt140[0] + "#" + _transl.e67_setup[0] + "#" + _transl.e68_setup[0] + "#" + _transl.e69_setup[0];
//> pack_c = _transl.evt141[0] + "#" + _transl.evt142[0] + "#" + _transl.evt143[0] + "#" + _transl.evt144[0] + "#" + _transl.evt145[0];
//> pack_d = _transl.trn_mystery08_name[0] + "#" + _transl.trn_mystery11_name[0] + "#"
//>          + _transl.trn_mystery16_name[0] + "##+" + scrScript(4, global.LOC_san);
//> pack_full = scrScript(1, global.LOC_ni) + "#" + scrScript(32, global.LOC_ni) + "#" + scrScript(12, global.LOC_yon);
//> if (global.paxdemo == 2) { global.seedcode = 0; state = 2; }
//> if (global.target_platform == 1 && obj_Xbox_Controller.xbox_login == true) {
//>     for (var i = 0; i < xboxlive_get_user_count(); i++) user_id[i] = xboxlive_get_user(i);
//>     xboxlive_set_rich_presence(user_id[0], true, "playthrough");
//> }
void vql_Object_o_loading_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(audio_play_sound_ext, 38, 1, false);
    FUNC(audio_sound_pitch, 51, 0.9);
    FUNC(audio_sound_gain, 51, 0, 0);
    VAR(sinus) = 0;
    VAR(shown_time) = L_empty;
    GVAR(temp_death) = 0;
    GVAR(temp_difficulty) = 1;
    GVAR(diff_newspaper) = false;
    GVAR(timeline) = 0;
    VAR(check) = false;
    VAR(fade_img) = 0;
    VAR(newspaper_x) = 40;
    VAR(newspaper_entered) = 0;
    VAR(newspaper_black) = 0;
    CALL(palette_basic);
    ZVDepth(self) = -2;
    CALL(click_init);
    VAR(pallete_max) = 73;
    VAR(state) = 3;
    if (GVAR(askagain_ini) == 1) {
        if (GVAR(paxdemo) == 1) {
            GVAR(seedcode) = 0;
        } else {
            SetupMusicOn(self, other);
            VAR(state) = 4;
        }
        CALL(audio_play_sound_ext, 39, 1, false);
        CornerCurtains(self, other);
    }
    VAR(walizka) = 0;
    VAR(scale) = 0;
    // The suitcase picture's offsets, which the seed-word page reads: the picture as drawn.
    VAR(xx) = 0;
    VAR(yy) = 0;
    const int pieces[4][2] = {{0, -20}, {512, 268}, {0, 268}, {512, -20}};
    for (const auto& piece : pieces) {
        VAR(a) = CALL(instance_create, piece[0], ZVY(self) + piece[1], game_objects::o_curtain_big);
        ZVAt(VAR(a), g_VAR_depth) = -99999;
    }
    GVAR(achiev)[0] = false;
    VAR(thing_pressed) = L_empty;
    VAR(dech) = 0;
    ZVAlarm(self, 0) = 30;
    VAR(num1) = ZVVQL_irandom(25) + 1;
    VAR(num2) = ZVVQL_irandom(25) + 1;
    VAR(num3) = ZVVQL_irandom(25) + 1;
    VAR(num4) = ZVVQL_irandom(25) + 1;
    VAR(num5) = ZVVQL_irandom(25) + 1;
    VAR(a1) = 2;
    VAR(a2) = 2;
    VAR(a3) = 2;
    VAR(a4) = 2;
    VAR(a5) = 2;
    VAR(pack_a) = PackList({&g_VAR_evt131, &g_VAR_evt132, &g_VAR_evt133, &g_VAR_evt134, &g_VAR_evt135,
                            &g_VAR_e64_setup, &g_VAR_e65_setup, &g_VAR_e66_setup});
    VAR(pack_b) = PackList({&g_VAR_evt136, &g_VAR_evt137, &g_VAR_evt138, &g_VAR_evt139, &g_VAR_evt140,
                            &g_VAR_e67_setup, &g_VAR_e68_setup, &g_VAR_e69_setup});
    VAR(pack_c) = PackList({&g_VAR_evt141, &g_VAR_evt142, &g_VAR_evt143, &g_VAR_evt144, &g_VAR_evt145});
    VAR(pack_d) =
        PackList({&g_VAR_trn_mystery08_name, &g_VAR_trn_mystery11_name, &g_VAR_trn_mystery16_name}) +
        L_hash2_plussign + CALL(scrScript, 4, GVAR(LOC_san));
    VAR(pack_full) = CALL(scrScript, 1, GVAR(LOC_ni)) + L_hash + CALL(scrScript, 32, GVAR(LOC_ni)) + L_hash +
                     CALL(scrScript, 12, GVAR(LOC_yon));
    if (GVAR(paxdemo) == 2) {
        GVAR(seedcode) = 0;
        VAR(state) = 2;
    }
    if (GVAR(target_platform) == 1 &&
        ZVAt(game_objects::obj_Xbox_Controller, g_VAR_xbox_login) == ZVRValue(true)) {
        for (int i = 0; FUNC(xboxlive_get_user_count) > i; ++i) VAR(user_id)[i] = FUNC(xboxlive_get_user, i);
        FUNC(xboxlive_set_rich_presence, VAR(user_id)[0], true, L_playthrough);
    }
}

//> if (dech == 0) dech = 1; else dech = 0;
//> alarm[0] = 30;
void vql_Object_o_loading_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(dech) = VAR(dech) == 0 ? 1 : 0;
    ZVAlarm(self, 0) = 30;
}

void vql_Object_o_loading_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(walizka) == 1) {
        VAR(walizka) = 2;
        ZVAlarm(self, 1) = 60;
    } else {
        VAR(state) = 2;
        FUNC(random_set_seed, VAR(final));
        GVAR(game_start) = 1;
    }
}

void vql_Object_o_loading_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
    if (VAR(state) == 2) {
        FUNC(audio_sound_gain, 51, GVAR(volume_ini), 0);
        ZVVQL_room_goto_next();
    }
}

void vql_Object_o_loading_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> palette_basic();
//> if (keyboard_check_pressed(ord("Q"))) {
//>     audio_stop_all();
//>     audio_play_sound_ext(40, 1, false);
//>     room_goto(0);
//> }
//> text_continue = scrScript(12, global.LOC_ui);
//> text_describe = scrScript(6, global.LOC_ui);
//> text_packs = scrScript(80, global.LOC_ui);
//> text_heading = scrScript(79, global.LOC_ui);
//> text_remember_off = scrScript(81, global.LOC_ui);
//> text_remember_on = scrScript(82, global.LOC_ui);
//> text_random = scrScript(83, global.LOC_ui);
//> if (state == 3) <the display page>;
//> if (state == 4) { <the newspaper page>; <the rules panel>; }
//> if (state == 0) <the content-pack page>;
//> if (state == 1) <the seed-word page>;
void vql_Object_o_loading_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(palette_basic);
    if (ZVBool(FUNC(keyboard_check_pressed, 81))) {
        FUNC(audio_stop_all);
        CALL(audio_play_sound_ext, 40, 1, false);
        FUNC(room_goto, 0);
    }
    VAR(text_continue) = CALL(scrScript, 12, GVAR(LOC_ui));
    VAR(text_describe) = CALL(scrScript, 6, GVAR(LOC_ui));
    VAR(text_packs) = CALL(scrScript, 80, GVAR(LOC_ui));
    VAR(text_heading) = CALL(scrScript, 79, GVAR(LOC_ui));
    VAR(text_remember_off) = CALL(scrScript, 81, GVAR(LOC_ui));
    VAR(text_remember_on) = CALL(scrScript, 82, GVAR(LOC_ui));
    VAR(text_random) = CALL(scrScript, 83, GVAR(LOC_ui));
    if (VAR(state) == 3) SetupDisplayPage(self, other);
    if (VAR(state) == 4) {
        SetupNewspaperPage(self, other);
        SetupRulesPanel(self, other);
    }
    if (VAR(state) == 0) SetupContentPackPage(self, other);
    if (VAR(state) == 1) SetupSeedWordPage(self, other);
}
