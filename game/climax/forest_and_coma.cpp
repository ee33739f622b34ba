// The climax cards of mysteries 02 and 04: the forest card, whose second page offers the can of
// acid's way, and the coma card, whose second way uses up the dust of seeing and starts the fight.
#include "game/climax/climax.h"
#include "game/tables/card_objects.gen.h"

using climax::Acknowledge;
using climax::Page;
using climax::Pressed;
using climax::Sound;

namespace {
constexpr int32_t kOneButton = 5;
constexpr int32_t kTwoButtons = 4;
constexpr int32_t kPageSound = 38, kTurnSound = 39;
constexpr int32_t kComaReasonLoss = 3;

ZVRValue Forest(int element) {
    return climax::Book(g_VAR_trn_mystery02_ending, element);
}
ZVRValue Coma(int element) {
    return climax::Book(g_VAR_trn_mystery04_ending, element);
}

void ForestSolved(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, card_objects::q002_forest_END);
}
}  // namespace

//> (q002_forest_end_normal: Create)
void vql_Object_q002_forest_end_normal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::MusicAt(self, other, 0.5);
    //> freq = 0.5; amp_mix = 0; card_pack = "dedez"; special = 0;
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = L_dedez;
    VAR(special) = 0;
    Page(self, 0, 5, kTwoButtons, Forest(0), Forest(1), Forest(2), Forest(3));
    //> <page 1: the acid's way while a can is carried>
    const bool acid = GVAR(item_canofacid) > 0;
    Page(self, 1, 10, acid ? kTwoButtons : kOneButton, Forest(4), Forest(5), Forest(6),
         acid ? Forest(7) : L_empty);
    climax::FirstPage(self, other);
}

//> (q002_forest_end_normal: Step) <the common wobble>
void vql_Object_q002_forest_end_normal_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}

//> (q002_forest_end_normal: Draw)
void vql_Object_q002_forest_end_normal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> <page 0, "option1">: thing(); io_clear(); global.mystery_end_choice = 0; instance_destroy(); newcard_item(itm_040_foresttapes);
    //> instance_create(0, 0, q002_forest_END); audio_sound_gain(global.music_mystery, global.volume_ini * 0, 0); new_card();
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        GVAR(mystery_end_choice) = 0;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(newcard_item, card_objects::itm_040_foresttapes);
        ForestSolved(self, other);
        climax::MusicAt(self, other, 0);
        CALL(new_card);
    }
    //> <page 0, "option2">: thing(); io_clear(); teraz = 1; sounds 39 and 38; instance_create(0, 0, o_curtain_big); new_card();
    if (Pressed(self, 0, L_option2)) {
        Acknowledge(self, other);
        VAR(teraz) = 1;
        Sound(self, other, kTurnSound);
        Sound(self, other, kPageSound);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        CALL(new_card);
    }
    //> <page 1, "option1">: thing(); io_clear(); global.mystery_end_choice = 1; <music silenced>; instance_destroy();
    //> instance_create(0, 0, q002_forest_END); new_card();
    if (Pressed(self, 1, L_option1)) {
        Acknowledge(self, other);
        GVAR(mystery_end_choice) = 1;
        climax::MusicAt(self, other, 0);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        ForestSolved(self, other);
        CALL(new_card);
    }
    //> <page 1, "option2">: thing(); io_clear(); global.mystery_end_choice = 2; newcard_item(itm_040_foresttapes);
    //> with (o_item_small) if (spell_name == _transl.trnsl_canofacid[0]) instance_destroy(); <music silenced>; instance_destroy();
    //> instance_create(0, 0, q002_forest_END); new_card();
    if (Pressed(self, 1, L_option2)) {
        Acknowledge(self, other);
        GVAR(mystery_end_choice) = 2;
        CALL(newcard_item, card_objects::itm_040_foresttapes);
        climax::GiveUp(self, other, g_VAR_trnsl_canofacid);
        climax::MusicAt(self, other, 0);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        ForestSolved(self, other);
        CALL(new_card);
    }
    CALL(draw_cardpack_end);
}

//> (q004_coma_end_normal: Create)
void vql_Object_q004_coma_end_normal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    CALL(endcard_init, L_dedez);
    //> <page 0; quest_back[0] = 5 without the dust of seeing>
    const bool dust = GVAR(item_dustofseeing) > 0;
    Page(self, 0, 13, dust ? kTwoButtons : kOneButton, Coma(0), Coma(1), Coma(2), Coma(3));
    const ZVRValue title = VAR(quest_name)[0];
    Page(self, 1, 13, kOneButton, title, Coma(4), label, L_empty);
    Page(self, 2, 7, kOneButton, title, Coma(5), Coma(6), L_empty);
}

//> (q004_coma_end_normal: Draw)
void vql_Object_q004_coma_end_normal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    //> <page 0: "option1" to page 1 with the big curtain, "option2" to page 2 with the white one and the dust used up>
    for (int way : {1, 2}) {
        if (!Pressed(self, 0, way == 1 ? L_option1 : L_option2)) continue;
        Acknowledge(self, other);
        VAR(teraz) = way;
        GVAR(mystery_end_choice) = 0;
        Sound(self, other, kTurnSound);
        Sound(self, other, kPageSound);
        CALL(instance_create, 0, 0, way == 1 ? game_objects::o_curtain_big : game_objects::o_curtain_white);
        if (way == 2) climax::GiveUp(self, other, g_VAR_trnsl_dustofseeing);
        CALL(new_card);
    }
    //> <page 1: the solved screen, at the price of 3 reason>
    if (Pressed(self, 1, L_option1)) {
        Acknowledge(self, other);
        climax::MusicAt(self, other, 1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q004_coma_END);
        CALL(new_card);
        CALL(event_reason_loss, kComaReasonLoss);
    }
    //> <page 2: the fight>
    if (Pressed(self, 2, L_option1)) {
        Acknowledge(self, other);
        GVAR(mystery_end_choice) = 1;
        climax::MusicAt(self, other, 1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::nenm_018_dreamdevourer);
        CALL(new_card);
    }
}
