// The climax cards of mystery 13 (`q013_cave`: a page that leads on, and the page whose button
// starts the fight with the meat horror) and of mystery 14 (`q014_mortuary`: a page that leads on,
// and the fight with the kabuki killer or, once the side quest is done, the unfinished child).
#include "game/climax/climax.h"
#include "game/tables/card_objects.gen.h"

namespace {

constexpr int32_t kOneButton = 5;
constexpr int32_t kTwoButtons = 4;
constexpr int32_t kGlitches = 20;

ZVRValue Cave(int element) {
    return ZVAt(game_objects::_transl, g_VAR_trn_mystery13_end)[element];
}
ZVRValue Mortuary(int element) {
    return ZVAt(game_objects::_transl, g_VAR_trn_mystery14_ending)[element];
}

// One page of a card: picture, frame, title, text and the two button labels.
void Page(ZVObjectBase* self, int page, double image, int back, const ZVRValue& name, const ZVRValue& flavor,
          const ZVRValue& first, const ZVRValue& second) {
    VAR(quest_image)[page] = image;
    VAR(quest_back)[page] = back;
    VAR(quest_name)[page] = name;
    VAR(quest_flavor)[page] = flavor;
    VAR(quest_button)[page][1] = first;
    VAR(quest_button)[page][2] = second;
}

// The press acknowledged: the click, and the input cleared again.
void Acknowledge(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    FUNC(io_clear);
}

// Page 0 leads on to page 1, the mystery music back to full.
void TurnToFight(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (teraz == 0 && thing_pressed == "option1") { thing(); io_clear(); teraz = 1; audio_sound_gain(global.music_mystery, global.volume_ini * 1, 0); }
    if (VAR(teraz) == 0 && VAR(thing_pressed) == L_option1) {
        Acknowledge(self, other);
        VAR(teraz) = 1;
        FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini) * 1, 0);
    }
}
}  // namespace

namespace climax {

void ClimaxCardStep(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.01;
        VAR(amp_mix) += 0.01;
    }
    VAR(sinus) += 0.01;
    CALL(click_load);
}

}  // namespace climax

//> (q013_cave: Create)
//> audio_sound_gain(global.music_mystery, 0.5 * global.volume_ini, 0); endcard_init("dedez");
//> <page 0: picture 24, trn_mystery13_end[0], [1], button [2]; page 1: picture 25, [3], [4], button [5]>
void vql_Object_q013_cave_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 0);
    CALL(endcard_init, L_dedez);
    Page(self, 0, 24, kOneButton, Cave(0), Cave(1), Cave(2), L_empty);
    Page(self, 1, 25, kOneButton, Cave(3), Cave(4), Cave(5), L_empty);
}

//> (q013_cave: Step) <the common step>; if (teraz == 1 && quest_image[1] > 24 && quest_image[1] < 31.5) quest_image[1] += 0.2;
void vql_Object_q013_cave_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
    if (VAR(teraz) == 1 && VAR(quest_image)[1] > 24 && VAR(quest_image)[1] < 31.5) VAR(quest_image)[1] += 0.2;
}

//> (q013_cave: Draw)
void vql_Object_q013_cave_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> <page 0 leads on>
    TurnToFight(self, other);
    //> if (teraz == 1 && thing_pressed == "option1") { thing(); io_clear(); global.mystery_end_choice = 0; instance_create(0, 0, nenm_082_meathorror); instance_destroy(); create_glitch(20); }
    if (VAR(teraz) == 1 && VAR(thing_pressed) == L_option1) {
        Acknowledge(self, other);
        GVAR(mystery_end_choice) = 0;
        CALL(instance_create, 0, 0, card_objects::nenm_082_meathorror);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(create_glitch, kGlitches);
    }
}

//> (the climax cards: a press anywhere) gamepad_click();
void vql_Object_q013_cave_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> (q014_mortuary: Create)
//> audio_sound_gain(global.music_mystery, 0.5 * global.volume_ini, 0); endcard_init("dedez");
//> <page 0: picture 56, trn_mystery14_ending[4], [5], button [6]>
//> <page 1: picture 57, [7], [8], button [9]; with the side quest done two buttons, the second [10]>
void vql_Object_q014_mortuary_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 0);
    CALL(endcard_init, L_dedez);
    Page(self, 0, 56, kOneButton, Mortuary(4), Mortuary(5), Mortuary(6), L_empty);
    if (GVAR(sidequest_completed) != 0)
        Page(self, 1, 57, kTwoButtons, Mortuary(7), Mortuary(8), Mortuary(9), Mortuary(10));
    else
        Page(self, 1, 57, kOneButton, Mortuary(7), Mortuary(8), Mortuary(9), L_empty);
}

//> (q014_mortuary: Step) <the common step>
void vql_Object_q014_mortuary_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}

//> (q014_mortuary: Draw)
void vql_Object_q014_mortuary_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> <page 0 leads on>
    TurnToFight(self, other);
    if (VAR(teraz) != 1) return;
    //> if (teraz == 1 && thing_pressed == "option1") { thing(); io_clear(); global.mystery_end_choice = 1; instance_create(0, 0, nenm_083_kabukikiller); instance_destroy(); create_glitch(20); }
    if (VAR(thing_pressed) == L_option1) {
        Acknowledge(self, other);
        GVAR(mystery_end_choice) = 1;
        CALL(instance_create, 0, 0, card_objects::nenm_083_kabukikiller);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(create_glitch, kGlitches);
    }
    //> if (teraz == 1 && thing_pressed == "option2") { thing(); io_clear(); instance_destroy(); global.mystery_end_choice = 0; instance_create(0, 0, nenm_084_unfinishedchild); }
    if (VAR(thing_pressed) == L_option2) {
        Acknowledge(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(mystery_end_choice) = 0;
        CALL(instance_create, 0, 0, card_objects::nenm_084_unfinishedchild);
    }
}

//> (the climax cards: a press anywhere) gamepad_click();
void vql_Object_q014_mortuary_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}
