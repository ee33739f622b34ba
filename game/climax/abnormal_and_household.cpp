// The climax of mysteries 03 and 05: their single-page cards (one family: "continue" hands over to
// the vent scene or the centipede in mystery 03, to the cave card in mystery 05), the vent scene,
// the household's cave card with its frequency dial, and its post-boss card.
#include "game/climax/climax.h"
#include "game/tables/card_objects.gen.h"

using climax::Acknowledge;
using climax::Page;
using climax::Pressed;
using climax::Sound;

namespace {
ZVLiteral L_Hz("Hz");

constexpr int32_t kPictures = 98;
constexpr int32_t kOneButton = 5;
constexpr int32_t kTwoButtons = 4;
constexpr int32_t kPageSound = 38, kTurnSound = 39;
constexpr int32_t kVentPictures = 96, kVentFirst = 3, kVentSecond = 5, kVentSound = 28;

// One single-page card: its texts, picture and next stage, and what sets it apart.
struct SinglePage {
    const SZVVar& texts;
    int32_t picture;
    bool white;      // a white curtain after the other two at set-up
    bool household;  // mystery 05: the outcome set to 0, texts through the line breaks, music back
    double wrap;
};
const SinglePage kAbnormal{g_VAR_trn_mystery03_ending, 6, true, false, 250};
const SinglePage kHousehold{g_VAR_trn_mystery05_ending, 12, false, true, 240};

void SinglePageCreate(ZVObjectBase* self, ZVObjectBase* other, const SinglePage& card) {
    //> audio_sound_gain(global.music_mystery, global.volume_ini * 0.5, 0); thing_pressed = ""; with (o_card_map) instance_destroy();
    climax::MusicAt(self, other, 0.5);
    VAR(thing_pressed) = L_empty;
    WITH(game_objects::o_card_map) ZVVQL_instance_destroy(self, other, 0, nullptr);
    //> instance_create(0, 0, o_curtain); instance_create(0, 0, o_curtain_big); <mystery 03: instance_create(0, 0, o_curtain_white)>
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    if (card.white) CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    //> freq = 0.5; amp_mix = 0; card_pack = "dedez"; quest_name = T[0]; quest_flavor = T[1]; quest_button = T[2];
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = L_dedez;
    VAR(quest_name) = climax::Book(card.texts, 0);
    VAR(quest_flavor) = climax::Book(card.texts, 1);
    VAR(quest_button) = climax::Book(card.texts, 2);
    if (card.household) GVAR(mystery_end_choice) = 0;
    //> new_card(); hh = 0; death = 0; quest_image = <picture>;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(quest_image) = card.picture;
    //> <mystery 03> if (global.my_timeline == 0) location = q003_abnormal_vent; if (global.my_timeline == 1) location = nenm_070_centcrawler;
    if (card.household) return;
    if (GVAR(my_timeline) == 0) VAR(location) = card_objects::q003_abnormal_vent;
    if (GVAR(my_timeline) == 1) VAR(location) = card_objects::nenm_070_centcrawler;
}

void SinglePageDraw(ZVObjectBase* self, ZVObjectBase* other, const SinglePage& card) {
    //> draw_wavy(0, 0, spr_climax, quest_image, 8 - 8 * amp_mix, freq, 0); draw_sprite(sprite_index, 5, x, y + hh);
    CALL(draw_wavy, 0, 0, kPictures, VAR(quest_image), 8 - 8 * VAR(amp_mix), VAR(freq), 0);
    ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), kOneButton, static_cast<float>(ZVReal(ZVX(self))),
                      static_cast<float>(ZVReal(ZVY(self) + VAR(hh))));
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 220, 8, FUNC(string_hash_to_newline, VAR(quest_name)), 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    const ZVRValue text =
        card.household ? FUNC(string_hash_to_newline, VAR(quest_flavor)) : VAR(quest_flavor);
    CALL(draw_text_hext, 375, 50, text, VAR(sep), card.wrap);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    const ZVRValue label = FUNC(string_hash_to_newline, VAR(quest_button));
    if (card.household)
        CALL(draw_text_hext, 303, 260 + GVAR(newvalign)[0], label, VAR(sep), 240);
    else
        CALL(draw_text_zur, 303, 260 + GVAR(newvalign)[0], label, 0);
    CALL(clickable, 237, 247, 369, 273, L_continue);
    //> if (thing_pressed == "continue") { thing_pressed = ""; death = 1; depth += 1; instance_destroy(); instance_create(0, 0, o_curtain_big);
    //>     <mystery 05: music back to full>; instance_create(0, 0, <next stage>); }
    if (VAR(thing_pressed) == L_continue) {
        VAR(thing_pressed) = L_empty;
        // The press is used up here: the next stage draws its own buttons in this same frame and
        // would take it again (a second page skipped, or the fight started, by one click).
        FUNC(io_clear);
        VAR(death) = 1;
        ZVDepth(self) += 1;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        if (card.household) climax::MusicAt(self, other, 1);
        CALL(instance_create, 0, 0,
             card.household ? ZVRValue(card_objects::q005_household_end_cave) : ZVRValue(VAR(location)));
    }
    CALL(draw_cardpack_end);
}

// The household's texts.
ZVRValue T(int element) {
    return climax::Book(g_VAR_trn_mystery05_ending, element);
}

// The cave card's page 0, untuned or tuned by the dial; page 1 with or without a light in hand.
void CavePage0(ZVObjectBase* self) {
    const bool tuned = GVAR(mystery_trigger)[0] == GVAR(mystery_trigger)[1];
    if (!tuned) {
        Page(self, 0, 8, kTwoButtons, T(3), T(4), T(5), T(6));
        return;
    }
    //> <tuned: the second label kept>
    const ZVRValue kept = VAR(quest_button)[0][2];
    Page(self, 0, 8, kOneButton, T(3), T(7), T(8), kept);
}
void CavePage1(ZVObjectBase* self, const ZVRValue& label) {
    const bool light = GVAR(item_flashlight) > 0 || GVAR(item_torch) > 0;
    if (light)
        Page(self, 1, 38, kOneButton, T(9), T(11), T(12), L_empty);
    else
        Page(self, 1, 39, kOneButton, T(9), T(10), label, L_empty);
}
}  // namespace

//> (q003_abnormal_end_normal: Create / Step / Draw)
void vql_Object_q003_abnormal_end_normal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SinglePageCreate(self, other, kAbnormal);
}
void vql_Object_q003_abnormal_end_normal_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}
void vql_Object_q003_abnormal_end_normal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SinglePageDraw(self, other, kAbnormal);
}

//> (q005_household_end_normal: Create / Step / Draw)
void vql_Object_q005_household_end_normal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SinglePageCreate(self, other, kHousehold);
}
void vql_Object_q005_household_end_normal_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}
void vql_Object_q005_household_end_normal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SinglePageDraw(self, other, kHousehold);
}

//> (q003_abnormal_vent: Create) click_init(); new_card(); klik = 0; audio_sound_gain(global.music_mystery, global.volume_ini * 0.2, 0); global.mystery_end_choice = 0;
void vql_Object_q003_abnormal_vent_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    CALL(new_card);
    VAR(klik) = 0;
    climax::MusicAt(self, other, 0.2);
    GVAR(mystery_end_choice) = 0;
}

//> (q003_abnormal_vent: Step) click_load();
void vql_Object_q003_abnormal_vent_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

//> (q003_abnormal_vent: Draw)
void vql_Object_q003_abnormal_vent_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    if (VAR(klik) == 0) {
        //> draw_sprite(96, 3, 0, 0); clickable_hidden(0, 0, 512, 288, "next");
        ZVVQL_draw_sprite(self, kVentPictures, kVentFirst, 0, 0);
        CALL(clickable_hidden, 0, 0, 512, 288, L_next);
        //> if (thing_pressed == "next") { thing(); <combat music up, mystery music silent>; audio_play_sound_ext(28, 1, 0);
        //>     if (global.sidequest == 1) newcard_item(itm_072_tinykey); <white curtain, blood>; klik = 1; }
        if (VAR(thing_pressed) == L_next) {
            CALL(thing);
            FUNC(audio_sound_gain, GVAR(music_combat), GVAR(volume_ini) * 1, 0);
            climax::MusicAt(self, other, 0);
            Sound(self, other, kVentSound);
            if (GVAR(sidequest) == 1) CALL(newcard_item, card_objects::itm_072_tinykey);
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
            VAR(klik) = 1;
        }
    }
    if (VAR(klik) == 1) {
        ZVVQL_draw_sprite(self, kVentPictures, kVentSecond, 0, 0);
        //> text_init(4, c_white, fa_center, fa_top); draw_text_hext(436, 52, <side quest ? [3] : [4]>, sep, 135);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        const int closing = GVAR(sidequest) == 1 ? 3 : 4;
        CALL(draw_text_hext, 436, 52, climax::Book(g_VAR_trn_mystery03_ending, closing), VAR(sep), 135);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_zur, 436, 186, label, 0);
        CALL(clickable, 369, 186, 505, 200, L_next);
        //> if (thing_pressed == "next") { thing(); instance_create(0, 0, o_curtain); instance_destroy(); instance_create(0, 0, q003_abnormal_END); }
        if (VAR(thing_pressed) == L_next) {
            CALL(thing);
            CALL(instance_create, 0, 0, game_objects::o_curtain);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::q003_abnormal_END);
        }
    }
}

//> (q005_household_end_cave: Create)
void vql_Object_q005_household_end_cave_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    CALL(endcard_init, L_dedez);
    CavePage0(self);
    CavePage1(self, label);
}

//> (q005_household_end_cave: Draw)
void vql_Object_q005_household_end_cave_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    CALL(endcard_draw);
    //> <page 0, "option1">: the solved screen untuned, the fight tuned
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        climax::MusicAt(self, other, 1);
        if (VAR(quest_button)[0][1] != T(8)) {
            GVAR(mystery_end_choice) = 2;
            CALL(instance_create, 0, 0, card_objects::q005_household_END);
        } else {
            GVAR(mystery_end_choice) = 1;
            CALL(instance_create, 0, 0, card_objects::nenm_050_ootarutheinnercoil);
        }
        Sound(self, other, kPageSound);
        CALL(new_card);
    }
    //> <page 0, "option2">: into the cave, the dial live with a light source
    if (Pressed(self, 0, L_option2)) {
        Acknowledge(self, other);
        VAR(teraz) = 1;
        if (ZVBool(CALL(checkfor_lightsource))) VAR(special) = 1;
        CavePage1(self, label);
        Sound(self, other, kTurnSound);
        Sound(self, other, kPageSound);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        CALL(new_card);
    }
    //> <page 1, "option1">: back to page 0, untuned or tuned by the dial
    if (Pressed(self, 1, L_option1)) {
        Acknowledge(self, other);
        VAR(teraz) = 0;
        VAR(special) = 0;
        Sound(self, other, kTurnSound);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        CALL(new_card);
        if (GVAR(mystery_trigger)[0] == GVAR(mystery_trigger)[1]) climax::MusicAt(self, other, 0.1);
        CavePage0(self);
    }
    //> <the frequency dial>
    if (VAR(teraz) == 1 && VAR(special) == 1) {
        CALL(clickable, 436, 212, 456, 222, L_up);
        CALL(clickable, 436, 225, 456, 235, L_down);
        CALL(text_init, 2, c_white, fa_left, fa_top);
        FUNC(draw_text, 384, 216, FUNC(string, GVAR(mystery_trigger)[0]) + L_Hz);
        if (VAR(thing_pressed) == L_up) {
            GVAR(mystery_trigger)[0] += 1;
            CALL(thing);
        }
        if (VAR(thing_pressed) == L_down) {
            GVAR(mystery_trigger)[0] -= 1;
            CALL(thing);
        }
    }
}

//> (q005_household_endnormal: Create)
void vql_Object_q005_household_endnormal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    CALL(endcard_init, L_dedez);
    if (GVAR(mystery_end_choice) == 0) Page(self, 0, 43, kOneButton, T(13), T(14), T(15), L_empty);
    if (GVAR(mystery_end_choice) == 1) Page(self, 0, 44, kOneButton, T(16), T(17), label, L_empty);
    if (GVAR(mystery_end_choice) == 2) {
        Page(self, 0, 12, kOneButton, L_empty, T(18), L_empty, L_empty);
        CALL(instance_create, 0, 0, card_objects::q005_household_END);
    }
}

//> (q005_household_endnormal: Draw)
void vql_Object_q005_household_endnormal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    if (Pressed(self, 0, L_option1)) {
        Acknowledge(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        climax::MusicAt(self, other, 1);
        CALL(instance_create, 0, 0, card_objects::q005_household_END);
        CALL(new_card);
    }
}
