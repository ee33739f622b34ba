// The sailor mystery's two climax cards (the mid card, which fades in before its button works, and
// the card that starts where the side quest or the timeline leads) and the school mystery's two
// full-screen endings (the slit ending, which restarts the game, and the good ending).
#include "game/climax/climax.h"
#include "game/tables/card_objects.gen.h"

using climax::Page;
using climax::Pressed;

namespace {
ZVLiteral L_THE_BEACH("THE BEACH");

constexpr int32_t kPictures = 98;
constexpr int32_t kOneButton = 5;
constexpr int32_t kTwoButtons = 4;
constexpr int32_t kEndingPictures = 191, kEndingSecondPictures = 192;
constexpr int32_t kDemoLoop = 29;
constexpr int32_t kDemoDeath = 8;
// The mid card's text is narrower than the other cards', and its button a pixel shorter.
constexpr double kMidEndTextWidth = 204, kMidEndOptionBottom = 273;

ZVRValue T(int element) {
    return climax::Book(g_VAR_trn_mystery06_end_normal, element);
}
ZVRValue School(int element) {
    return climax::Book(g_VAR_trn_mystery07, element);
}

// A full-screen picture with no scaling, rotation or tint.
void Picture(ZVObjectBase* self, int32_t sprite, float frame, float x) {
    ZVVQL_draw_sprite_ext(self, sprite, frame, x, 0, 1, 1, 0, c_white, 1);
}

//> thing(); instance_destroy(); instance_create(0, 0, q006_END); new_card();
void SailorSolved(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, card_objects::q006_END);
    CALL(new_card);
}
}  // namespace

//> (q006_mid_end: Create)
void vql_Object_q006_mid_end_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    CALL(midend_init, L_THE_BEACH, L_dedez, 19);
    //> <the page arrays replace the plain title and picture>
    VAR(quest_image) = ZVArray({22, 19});
    VAR(quest_name) = ZVArray({T(0), T(0)});
    VAR(quest_flavor)[0] = T(1);
    VAR(quest_flavor)[1] = T(2);
    VAR(quest_button)[0][1] = label;
    VAR(quest_button)[1][1] = label;
    //> max_flavor = 1; teraz = 0; location = q006_endinga; global.mystery_end_choice = <side quest done ? 0 : 1>;
    VAR(max_flavor) = 1;
    VAR(teraz) = 0;
    VAR(location) = card_objects::q006_endinga;
    GVAR(mystery_end_choice) = GVAR(sidequest_completed) == 1 ? 0 : 1;
}

//> (q006_mid_end: Step) the fade in and out, the counter and the slide
void vql_Object_q006_mid_end_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(alfa) < 1 && VAR(death) == 0) VAR(alfa) += 0.02;
    if (VAR(death) == 1) VAR(alfa) -= 0.1;
    if (VAR(alfa) < 0.1 && VAR(death) == 1) {
        CALL(instance_create, 0, 0, game_objects::o_curtain);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    VAR(sinus) += 0.01;
    if (VAR(hh) > 0) VAR(hh) -= 16;
}

//> (q006_mid_end: Draw)
void vql_Object_q006_mid_end_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue page = VAR(teraz);
    ZVVQL_draw_sprite_ext(self, kPictures, static_cast<float>(ZVReal(VAR(quest_image)[page])), 0,
                          static_cast<float>(ZVReal(VAR(hh))), 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), kOneButton, static_cast<float>(ZVReal(ZVX(self))),
                      static_cast<float>(ZVReal(ZVY(self) + VAR(hh))));
    //> <the page's texts, 204 wide>; <option 1, its button 273 low>
    climax::PageTexts(self, other, kMidEndTextWidth);
    climax::PageOption(self, other, 1, kMidEndOptionBottom);
    //> if (thing_pressed == "option1" && hh == 0 && death == 0 && alfa == 1 && global.warstwa == 1) {
    //>     thing(); instance_create(0, 0, o_curtain_event);
    //>     if (teraz < max_flavor) { teraz = 1; instance_create(0, 0, o_curtain_event); } else { instance_destroy(); instance_create(0, 0, location); } }
    if (VAR(thing_pressed) == L_option1 && VAR(hh) == 0 && VAR(death) == 0 && VAR(alfa) == 1 &&
        GVAR(warstwa) == 1) {
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        if (VAR(teraz) < VAR(max_flavor)) {
            VAR(teraz) = 1;
            CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        } else {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, VAR(location));
        }
    }
    CALL(draw_cardpack_end);
}

//> (q006_endinga: Create)
void vql_Object_q006_endinga_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    CALL(endcard_init, L_dedez);
    //> if (global.my_timeline == 1) teraz = 2; else teraz = global.mystery_end_choice;
    if (GVAR(my_timeline) == 1)
        VAR(teraz) = 2;
    else
        VAR(teraz) = GVAR(mystery_end_choice);
    Page(self, 0, 21, kOneButton, T(3), T(4), label, L_empty);
    Page(self, 1, 20, kOneButton, T(5), T(6), label, L_empty);
    Page(self, 2, 51, GVAR(item_torch) == 0 ? kOneButton : kTwoButtons, T(10), T(12), T(13), T(11));
    Page(self, 3, 55, kOneButton, T(14), T(15), label, L_empty);
}

//> (q006_endinga: Draw)
void vql_Object_q006_endinga_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    if (Pressed(self, 0, L_option1)) SailorSolved(self, other);
    if (Pressed(self, 1, L_option1)) SailorSolved(self, other);
    //> <page 2, "option1">: thing(); instance_destroy(); global.mystery_end_choice = 2; instance_create(0, 0, nenm_071_thessepingapostle); new_card();
    if (Pressed(self, 2, L_option1)) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(mystery_end_choice) = 2;
        CALL(instance_create, 0, 0, card_objects::nenm_071_thessepingapostle);
        CALL(new_card);
    }
    //> <page 2, "option2">: thing(); teraz = 3; global.mystery_end_choice = 2; instance_create(0, 0, o_curtain_white); new_card();
    if (Pressed(self, 2, L_option2)) {
        CALL(thing);
        VAR(teraz) = 3;
        GVAR(mystery_end_choice) = 2;
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        CALL(new_card);
    }
    if (Pressed(self, 3, L_option1)) SailorSolved(self, other);
}

//> (q007_slitending: Create) audio_stop_all(); <the two curtains>; if (global.paxdemo == 0) audio_sound_pitch(global.music_mystery, 0.7);
void vql_Object_q007_slitending_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_stop_all);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    if (GVAR(paxdemo) == 0) FUNC(audio_sound_pitch, GVAR(music_mystery), 0.7);
}

//> (q007_slitending: Draw)
void vql_Object_q007_slitending_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Picture(self, kEndingPictures, 7, 0);
    Picture(self, kEndingSecondPictures, 8, 260);
    CALL(text_init, 2, c_white, fa_left, fa_top);
    CALL(draw_text_zur, 12, 12, FUNC(string_hash_to_newline, School(29)), 0);
}

//> (q007_slitending: a left press anywhere) action_restart_game();
void vql_Object_q007_slitending_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(action_restart_game);
}

//> (q007_goodending: Create)
void vql_Object_q007_goodending_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    //> if (global.paxdemo == 1) { audio_sound_pitch(global.music_mystery, 0); audio_play_sound(29, 1, 1); audio_sound_gain(29, global.volume_ini * 1, 0); }
    //> else audio_sound_pitch(global.music_mystery, 0.7);
    if (GVAR(paxdemo) == 1) {
        FUNC(audio_sound_pitch, GVAR(music_mystery), 0);
        FUNC(audio_play_sound, kDemoLoop, 1, 1);
        FUNC(audio_sound_gain, kDemoLoop, GVAR(volume_ini) * 1, 0);
    } else {
        FUNC(audio_sound_pitch, GVAR(music_mystery), 0.7);
    }
    GVAR(school_a) = L_yes;
}

//> (q007_goodending: Step) click_load();
void vql_Object_q007_goodending_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

//> (q007_goodending: a left press anywhere) gamepad_click();
void vql_Object_q007_goodending_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> (q007_goodending: Draw)
void vql_Object_q007_goodending_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    Picture(self, kEndingPictures, 5, 0);
    Picture(self, kEndingSecondPictures, 27, 260);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, 12, 12, FUNC(string_hash_to_newline, School(31)), VAR(sep), 240);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_zur, 130, 261, label, 0);
    CALL(clickable, 13, 258, 247, 278, L_continue);
    if (!(VAR(thing_pressed) == L_continue)) return;
    //> if (global.paxdemo == 1) { instance_destroy(); global.death_screen = 8; with (o_newgod) endgame_check(); o_newgod.endscreen = true; }
    if (GVAR(paxdemo) == 1) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(death_screen) = kDemoDeath;
        WITH(game_objects::o_newgod) CALL(endgame_check);
        ZVAt(game_objects::o_newgod, g_VAR_endscreen) = true;
        return;
    }
    //> else { audio_sound_pitch(global.music_mystery, 1); instance_destroy(); global.mystery_end_choice = 0; instance_create(0, 0, q007_school_END); }
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    GVAR(mystery_end_choice) = 0;
    CALL(instance_create, 0, 0, card_objects::q007_school_END);
}
