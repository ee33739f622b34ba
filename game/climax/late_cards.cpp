// The climax cards of mysteries 09, 12, 15, 18, 19, 20 and 22, and mystery 09's toilet scene: the
// crimson card that opens the scene, the eels' card with its ally, the ramen card whose second
// choice gives up the smelly meat, the vigil's card that starts where the vigil ended, the botany
// and teacher cards before their fights, and the bulletin's closing card with its price.
#include "game/climax/climax.h"
#include "game/tables/card_objects.gen.h"

using climax::Acknowledge;
using climax::Page;
using climax::Pressed;
using climax::Sound;

namespace {
ZVLiteral L_RED_CAPE("RED CAPE");

constexpr int32_t fol_024_kana = 532;  // the ally the eels' good ending brings
constexpr int32_t kOneButton = 5;
constexpr int32_t kTwoButtons = 4;
constexpr int32_t kPageSound = 38, kTurnSound = 39;
constexpr int32_t kVigilMusic = 53, kVigilQuiet = 6;
constexpr int32_t kBulletinDoom = 5, kBulletinReasonLoss = 3, kBulletinFunds = 3;
// The toilet scene: the hospital's threat, its picture, the layouts with the side quest open or
// done, the outcome's single button, and every option's untested value.
constexpr int32_t kHospital = 3, kToiletPicture = 128, kToiletLayout = 3;
constexpr int32_t kSideQuestOpen = 7, kSideQuestDone = 3, kOutcomeShown = 1;
constexpr int32_t kUntested = 12, kToiletStamina = 3;
constexpr int32_t kEventPictures = 93, kEventPicture = 149, kWindow = 117, kFrames = 115, kToiletFrame = 9;

ZVRValue Crimson(int element) {
    return climax::Book(g_VAR_trn_mystery09, element);
}
ZVRValue Eels(int element) {
    return climax::Book(g_VAR_trn_mystery12_end, element);
}
ZVRValue Ramen(int element) {
    return climax::Book(g_VAR_trn_mystery15_ending, element);
}
ZVRValue Vigil(int element) {
    return climax::Book(g_VAR_trn_mystery18_end, element);
}
ZVRValue Botany(int element) {
    return climax::Book(g_VAR_trn_mystery19, element);
}
ZVRValue Bulletin(int element) {
    return climax::Book(g_VAR_trn_mystery20_end_normal, element);
}
ZVRValue Teacher(int element) {
    return climax::Book(g_VAR_trnsl_mystery22, element);
}

// The fight after the story pages: thing(); io_clear(); <global.mystery_end_choice = 0>; instance_destroy();
// audio_sound_gain(global.music_mystery, global.volume_ini * 1, 0); instance_create(0, 0, <boss>);
// audio_play_sound_ext(38, 1, 0); new_card();
void ToTheFight(ZVObjectBase* self, ZVObjectBase* other, int32_t boss, bool outcome) {
    Acknowledge(self, other);
    if (outcome) GVAR(mystery_end_choice) = 0;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    climax::MusicAt(self, other, 1);
    CALL(instance_create, 0, 0, boss);
    Sound(self, other, kPageSound);
    CALL(new_card);
}

// The two-page card of mysteries 19 and 22 before its fight: Create at half music.
void StoryCreate(ZVObjectBase* self, ZVObjectBase* other) {
    climax::MusicAt(self, other, 0.5);
    CALL(endcard_init, L_dedez);
}
}  // namespace

//> (q009_crimson_endnormal: Create) endcard_init("dedez"); global.mystery_end_choice = 0; <page 0>
void vql_Object_q009_crimson_endnormal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_init, L_dedez);
    GVAR(mystery_end_choice) = 0;
    Page(self, 0, 14, kOneButton, Crimson(15), Crimson(16), Crimson(17), L_empty);
}

//> (q009_crimson_endnormal: Draw)
void vql_Object_q009_crimson_endnormal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> if (teraz == 0 && thing_pressed == "option1") { thing(); io_clear(); instance_destroy(); instance_create(0, 0, q009_toilet); audio_play_sound_ext(38, 1, 0); }
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q009_toilet);
        Sound(self, other, kPageSound);
    }
}

//> (q009_toilet: Create)
void vql_Object_q009_toilet_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_status_ini);
    CALL(event_threat_ini, kHospital);
    CALL(event_init, L_RED_CAPE, L_school, kToiletPicture, 0, L_dedez, kToiletLayout);
    VAR(card) = ZVAt(game_objects::_transl, g_VAR_trn_mystery09);
    VAR(event_name) = VAR(card)[4];
    VAR(event_flavor) = VAR(card)[5];
    CALL(event_button, 1, VAR(card)[9], kUntested, L_story);
    CALL(event_button, 2, VAR(card)[10], kUntested, L_story);
    //> if (global.sidequest_completed == 0) { event_choices = 7; event_button(3, card[7], 12, "story"); }
    //> else { event_choices = 3; event_button(3, card[8], 12, "story"); }
    if (GVAR(sidequest_completed) == 0) {
        VAR(event_choices) = kSideQuestOpen;
        CALL(event_button, 3, VAR(card)[7], kUntested, L_story);
    } else {
        VAR(event_choices) = kSideQuestDone;
        CALL(event_button, 3, VAR(card)[8], kUntested, L_story);
    }
    VAR(flavor_success)[1] = VAR(card)[11];
    VAR(flavor_success)[2] = VAR(card)[12];
    VAR(temp_dark) = VAR(card)[14];
}

//> (q009_toilet: Step) event_step();
void vql_Object_q009_toilet_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
}

//> (q009_toilet: a left press anywhere)
void vql_Object_q009_toilet_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_canpress);
    if (!(VAR(canpress) == 1)) return;
    CALL(event_choice);
    //> if (event_choices == 1 && button_pressed == 1) <the fight the outcome leads to>
    if (VAR(event_choices) == kOutcomeShown && VAR(button_pressed) == 1) {
        const ZVRValue label = VAR(event)[1][0];
        if (label == ZVAt(game_objects::_transl, g_VAR_evt_resolve)[0]) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            FUNC(io_clear);
            CALL(instance_create, 0, 0, card_objects::nenm_024_akamanto);
        } else if (label == VAR(temp_dark)) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            FUNC(io_clear);
            CALL(instance_create, 0, 0, card_objects::nenm_027_akamantotrueform);
        }
    }
    if (!(VAR(event_choices) > 1)) return;
    //> <options 1 and 2: the outcome and 3 stamina; option 3 with the side quest done: the true form's way>
    for (int option : {1, 2}) {
        if (!(VAR(button_pressed) == option)) continue;
        CALL(event_success, option, L_resolve);
        CALL(event_stamina_loss_ext, kToiletStamina);
    }
    if (VAR(button_pressed) == 3 && VAR(event_choices) == kSideQuestDone) {
        VAR(event_flavor) = L_dot3;
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        CALL(event_end, VAR(temp_dark));
    }
}

//> (q009_toilet: Draw)
void vql_Object_q009_toilet_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kEventPictures, kEventPicture, 16, 53);
    CALL(pc88_image_draw, 0);
    ZVVQL_draw_sprite(self, kWindow, 0, 0, 0);
    ZVVQL_draw_sprite(self, kFrames, kToiletFrame, static_cast<float>(ZVReal(VAR(xx))),
                      static_cast<float>(ZVReal(VAR(yy))));
    CALL(event_draw_basic);
}

//> (q012_eels_endnormal: Create)
void vql_Object_q012_eels_endnormal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    CALL(endcard_init, L_dedez);
    climax::MusicAt(self, other, 0.5);
    Page(self, 0, 45, kOneButton, Eels(0), Eels(1), Eels(2), L_empty);
    Page(self, 1, 47, kOneButton, Eels(3), Eels(4), label, L_empty);
    Page(self, 2, 46, kOneButton, Eels(5), Eels(6), label, L_empty);
}

//> (q012_eels_endnormal: Step) <the common wobble>
void vql_Object_q012_eels_endnormal_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}

//> (q012_eels_endnormal: Draw)
void vql_Object_q012_eels_endnormal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> if (teraz == 0 && thing_pressed == "option1") { thing(); io_clear();
    //>     if (global.mystery_end_choice == 0) { teraz = 1; newcard_ally_ext(fol_024_kana); global.kana_eyes = 1; }
    //>     if (global.mystery_end_choice == 1) teraz = 2; }
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        if (GVAR(mystery_end_choice) == 0) {
            VAR(teraz) = 1;
            CALL(newcard_ally_ext, fol_024_kana);
            GVAR(kana_eyes) = 1;
        }
        if (GVAR(mystery_end_choice) == 1) VAR(teraz) = 2;
    } else if (VAR(teraz) > 0 && VAR(thing_pressed) == L_option1) {
        //> else if (teraz > 0 && thing_pressed == "option1") { thing(); io_clear(); <music full>; instance_destroy(); instance_create(0, 0, q012_eels_END); }
        Acknowledge(self, other);
        climax::MusicAt(self, other, 1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q012_eels_END);
    }
}

//> (q015_ramen_endnormal: Create)
void vql_Object_q015_ramen_endnormal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    CALL(endcard_init, L_dedez);
    const bool meat = GVAR(item_smellymeat) > 0;
    Page(self, 0, 42, meat ? kTwoButtons : kOneButton, Ramen(8), Ramen(9), Ramen(10),
         meat ? Ramen(11) : L_empty);
    Page(self, 1, 42, kOneButton, Ramen(4), Ramen(5), label, L_empty);
    Page(self, 2, 42, kOneButton, Ramen(6), Ramen(7), label, L_empty);
}

//> (q015_ramen_endnormal: Step) <the common wobble>
void vql_Object_q015_ramen_endnormal_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}

//> (q015_ramen_endnormal: Draw)
void vql_Object_q015_ramen_endnormal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    if (VAR(teraz) == 0) {
        //> "option1": thing(); io_clear(); global.mystery_end_choice = 1; teraz = 1; sounds 39 and 38; new_card();
        if (VAR(thing_pressed) == L_option1) {
            Acknowledge(self, other);
            GVAR(mystery_end_choice) = 1;
            VAR(teraz) = 1;
            Sound(self, other, kTurnSound);
            Sound(self, other, kPageSound);
            CALL(new_card);
        }
        //> "option2": <every smelly meat given up>; thing(); io_clear(); global.mystery_end_choice = 0; teraz = 2;
        //> sounds 39 and 38; instance_create(0, 0, o_curtain_big); new_card();
        if (VAR(thing_pressed) == L_option2) {
            climax::GiveUp(self, other, g_VAR_trnsl_smellymeat);
            Acknowledge(self, other);
            GVAR(mystery_end_choice) = 0;
            VAR(teraz) = 2;
            Sound(self, other, kTurnSound);
            Sound(self, other, kPageSound);
            CALL(instance_create, 0, 0, game_objects::o_curtain_big);
            CALL(new_card);
        }
    }
    //> if (teraz > 0 && thing_pressed == "option1") { thing(); io_clear(); instance_destroy(); instance_create(0, 0, q015_ramen_END); }
    if (VAR(teraz) > 0 && VAR(thing_pressed) == L_option1) {
        Acknowledge(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q015_ramen_END);
    }
}

//> (q018_ending: Create)
void vql_Object_q018_ending_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    //> audio_sound_pitch(6, 0); audio_play_sound(53, 1, 0); audio_sound_gain(53, global.volume_ini * 1, 0); audio_sound_pitch(53, 0.7);
    FUNC(audio_sound_pitch, kVigilQuiet, 0);
    FUNC(audio_play_sound, kVigilMusic, 1, 0);
    FUNC(audio_sound_gain, kVigilMusic, GVAR(volume_ini) * 1, 0);
    FUNC(audio_sound_pitch, kVigilMusic, 0.7);
    CALL(endcard_init, L_dedez);
    //> if (global.mystery_end_choice == 2) teraz = 0;
    //> if (global.mystery_end_choice == 0) teraz = 1;
    //> if (global.mystery_end_choice == 1) teraz = 2;
    if (GVAR(mystery_end_choice) == 2) VAR(teraz) = 0;
    if (GVAR(mystery_end_choice) == 0) VAR(teraz) = 1;
    if (GVAR(mystery_end_choice) == 1) VAR(teraz) = 2;
    Page(self, 0, 40, kOneButton, Vigil(0), Vigil(1), label, L_empty);
    Page(self, 1, 41, kOneButton, Vigil(2), Vigil(3), label, L_empty);
    Page(self, 2, 41, kOneButton, Vigil(4), Vigil(5), label, L_empty);
    Page(self, 3, 40, kOneButton, Vigil(6), Vigil(7), GVAR(paxdemo) == 1 ? Vigil(8) : label, L_empty);
}

//> (q018_ending: Draw)
void vql_Object_q018_ending_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> if (teraz == 0 && thing_pressed == "option1") { thing(); instance_create(0, 0, o_curtain_event); teraz = 3; new_card(); }
    if (Pressed(self, 0, L_option1)) {
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        VAR(teraz) = 3;
        CALL(new_card);
    }
    //> <pages 1, 2 and 3>: thing(); instance_destroy(); instance_create(0, 0, q018_vigil_END); new_card();
    for (int page : {1, 2, 3}) {
        if (!Pressed(self, page, L_option1)) continue;
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q018_vigil_END);
        CALL(new_card);
    }
}

//> (q019_botany_preboss: Create)
void vql_Object_q019_botany_preboss_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    StoryCreate(self, other);
    Page(self, 0, 48, kOneButton, Botany(7), Botany(8), label, L_empty);
    Page(self, 1, 49, kOneButton, Botany(9), Botany(10), label, L_empty);
}

//> (q019_botany_preboss: Draw)
void vql_Object_q019_botany_preboss_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> <page 0>: thing(); io_clear(); teraz = 1; instance_create(0, 0, o_curtain_event); audio_play_sound_ext(38, 1, 0); new_card();
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        VAR(teraz) = 1;
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        Sound(self, other, kPageSound);
        CALL(new_card);
    }
    if (Pressed(self, 1, L_option1)) ToTheFight(self, other, card_objects::nenm_062_shirothegardener, false);
}

//> (q020_bulletin_endnormal: Create)
void vql_Object_q020_bulletin_endnormal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = L_dedez;
    Page(self, 0, 50, kOneButton, Bulletin(19), Bulletin(20), label, L_empty);
    Page(self, 1, 50, kOneButton, Bulletin(21), Bulletin(22), label, L_empty);
    climax::FirstPage(self, other);
}

//> (q020_bulletin_endnormal: Step) <the common wobble>
void vql_Object_q020_bulletin_endnormal_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}

//> (q020_bulletin_endnormal: Draw)
void vql_Object_q020_bulletin_endnormal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::OwnPageDraw(self, other);
    //> <page 0>: thing(); io_clear(); instance_create(0, 0, o_curtain_event); teraz = 1; new_card(); doom_add(5); event_reason_loss(3); global.funds += 3;
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        VAR(teraz) = 1;
        CALL(new_card);
        CALL(doom_add, kBulletinDoom);
        CALL(event_reason_loss, kBulletinReasonLoss);
        GVAR(funds) += kBulletinFunds;
    }
    //> <page 1>: thing(); io_clear(); <music full>; instance_destroy(); instance_create(0, 0, q020_bulletin_END); new_card();
    if (Pressed(self, 1, L_option1)) {
        Acknowledge(self, other);
        climax::MusicAt(self, other, 1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q020_bulletin_END);
        CALL(new_card);
    }
    CALL(draw_cardpack_end);
}

//> (q022_teacher_end_normal: Create)
void vql_Object_q022_teacher_end_normal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    StoryCreate(self, other);
    Page(self, 0, 59, kOneButton, Teacher(6), Teacher(7), label, L_empty);
    Page(self, 1, 58, kOneButton, Teacher(6), Teacher(8), Teacher(9), L_empty);
}

//> (q022_teacher_end_normal: Draw)
void vql_Object_q022_teacher_end_normal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> <page 0>: thing(); io_clear(); teraz = 1; audio_play_sound_ext(38, 1, 0); instance_create(0, 0, o_curtain_white); new_card();
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        VAR(teraz) = 1;
        Sound(self, other, kPageSound);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        CALL(new_card);
    }
    if (Pressed(self, 1, L_option1)) ToTheFight(self, other, card_objects::nenm_089_gorystudent, true);
}
