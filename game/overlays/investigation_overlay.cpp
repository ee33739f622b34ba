// The investigation overlay `o_investigating`: a visit's side effects when it opens, the place
// with the investigator and the followers walking across it for 75 steps, then the location's
// deck through the card draw. `o_investigating_ext` is the same visit ending in a card already
// chosen (`investigation`[0]) instead of the deck.
#include <array>
#include <cmath>

#include "game/overlays/overlays.h"

namespace {
ZVLiteral L_cookbook("cookbook");
ZVLiteral L_drenched_wow("drenched wow");
ZVLiteral L_my_location_colon_sp("my location: ");
ZVLiteral L_investigation_doom("investigation_doom");
ZVLiteral L_investigation_exp("investigation_exp");
ZVLiteral L_investigation_stamina("investigation_stamina");
ZVLiteral L_investigation_reason("investigation_reason");
ZVLiteral L_modding_AAA_doom_trigger_05424619("[modding]: AAA doom trigger");
ZVLiteral L_modding_AAA_exp_trigger_ada715ab("[modding]: AAA exp trigger");
ZVLiteral L_modding_AAA_stamina_1c9a5a91("[modding]: AAA stamina trigger");
ZVLiteral L_modding_AAA_reason_e126b248("[modding]: AAA reason trigger");
ZVLiteral L_modding_BBB_doom_trigger_ed70be20("[modding]: BBB doom trigger");
ZVLiteral L_modding_BBB_exp_trigger_88ea81c4("[modding]: BBB exp trigger");
ZVLiteral L_modding_BBB_stamina_0b587c72("[modding]: BBB stamina trigger");
ZVLiteral L_modding_BBB_reason_e66a3955("[modding]: BBB reason trigger");

constexpr int32_t kFigures = 149;
constexpr int32_t kDrenched = 757;
constexpr int32_t kMystery21 = 1408;
constexpr int kSteps = 75;

// The five place names of each town location, as their first row of `LOC_home`.
int FirstPlaceRow(int location) {
    switch (location) {
        case 1:
            return 161;
        case 2:
            return 166;
        case 3:
            return 171;
        case 4:
            return 176;
        case 5:
            return 181;
        case 6:
            return 186;
        case 7:
            return 191;
        case 9:
            return 196;
    }
    return 0;
}

// The investigator's walking figure for a built-in investigator's portrait sheet.
int Chibi(int portrait) {
    static const std::array<std::pair<int, int>, 15> kChibi = {{{157, 2},
                                                                {307, 4},
                                                                {152, 7},
                                                                {159, 6},
                                                                {311, 6},
                                                                {156, 1},
                                                                {158, 5},
                                                                {153, 31},
                                                                {155, 39},
                                                                {154, 41},
                                                                {301, 45},
                                                                {151, 47},
                                                                {245, 49},
                                                                {150, 30},
                                                                {316, 50}}};
    for (const auto& [sheet, frame] : kChibi)
        if (sheet == portrait) return frame;
    return 2;
}

// A custom mystery card's effect: its kind and value fields of the running mystery.
void ApplyEffect(ZVObjectBase* self, ZVObjectBase* other, int kindField, bool cardA) {
    const ZVRValue record = GVAR(custom_mystery)[GVAR(cusMys_id)];
    const ZVRValue kind = record[kindField], value = record[kindField + 1];
    //> if (kind == "investigation_doom") { doom_add(value); show_debug_message("[modding]: AAA doom trigger"); }
    if (kind == L_investigation_doom) {
        CALL(doom_add, value);
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_doom_trigger_05424619
                                       : L_modding_BBB_doom_trigger_ed70be20);
        //> else if (kind == "investigation_exp") { global.experience += value; show_debug_message("[modding]: AAA exp trigger"); }
    } else if (kind == L_investigation_exp) {
        GVAR(experience) += value;
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_exp_trigger_ada715ab
                                       : L_modding_BBB_exp_trigger_88ea81c4);
        //> else if (kind == "investigation_stamina") { event_stamina_loss(-value); show_debug_message("[modding]: AAA stamina trigger"); }
    } else if (kind == L_investigation_stamina) {
        CALL(event_stamina_loss, 0 - value);
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_stamina_1c9a5a91 : L_modding_BBB_stamina_0b587c72);
        //> else if (kind == "investigation_reason") { event_reason_loss(-value); show_debug_message("[modding]: AAA reason trigger"); }
    } else if (kind == L_investigation_reason) {
        CALL(event_reason_loss, 0 - value);
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_reason_e126b248 : L_modding_BBB_reason_e66a3955);
    }
}

// The nicotine rush's cigarette: one used, and one time in four a line about it.
void UseCigarette(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(cigarettes) -= 1;
    VAR(roll) = ZVChoose(0, 1, 2, 3);
    if (VAR(roll) == 0) CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_cigarettes)[7]);
}

int PictureFrame(ZVObjectBase* self) {
    const ZVRValue location = GVAR(location);
    if (location == 2) return ZVInt(VAR(school_img));
    if (location == 6) return ZVInt(VAR(mansion_img));
    if (location == 20) return ZVInt(VAR(lighthouse_img));
    if (location == 30) return ZVInt(VAR(otherworld_img));
    if (location == 10) {
        if (ZVAt(game_objects::overload, g_VAR_special_location)[1] == kMystery21) return 9;
        return ZVInt(ZVAt(game_objects::overload, g_VAR_special_location)[4]);
    }
    return ZVInt(location);
}
// The investigator and the five followers walking across the place, each bobbing on its own phase.
void DrawWalkers(ZVObjectBase* self, ZVObjectBase* other) {
    const double xx = ZVReal(VAR(xx));
    auto bob = [&](SZVVar& phase) { return static_cast<float>(154 + std::sin(ZVReal(ZVVar(self, phase)))); };
    //> if (global.isCharacter_custom == 99) { chibi = <the sheet's figure>; if (global.status_meme > 2) chibi = 37; draw_sprite(spr_chibi, chibi, 244 + xx, 154 + sin(alfa1)); }
    if (GVAR(isCharacter_custom) == 99) {
        VAR(chibi) = Chibi(ZVInt(GVAR(char_portrait)));
        if (GVAR(status_meme) > 2) VAR(chibi) = 37;
        ZVVQL_draw_sprite(self, kFigures, static_cast<float>(ZVReal(VAR(chibi))),
                          static_cast<float>(244 + xx), bob(g_VAR_alfa1));
        //> else if (sprite_exists(global.custom_character[global.isCharacter_custom][19])) draw_sprite(global.custom_character[global.isCharacter_custom][19], 0, 244 + xx, 154 + sin(alfa1));
        //> else draw_sprite(spr_chibi, 25, 244 + xx, 154 + sin(alfa1));
    } else {
        const ZVRValue figure = GVAR(custom_character)[GVAR(isCharacter_custom)][19];
        if (ZVBool(FUNC(sprite_exists, figure)))
            ZVVQL_draw_sprite(self, ZVInt(figure), 0, static_cast<float>(244 + xx), bob(g_VAR_alfa1));
        else
            ZVVQL_draw_sprite(self, kFigures, 25, static_cast<float>(244 + xx), bob(g_VAR_alfa1));
    }
    //> draw_sprite(spr_chibi, global.ally[1], 209 + xx, 154 + sin(alfa2));
    //> draw_sprite(spr_chibi, global.ally[2], 174 + xx, 154 + sin(alfa3));
    //> draw_sprite(spr_chibi, global.ally[3], 139 + xx, 154 + sin(alfa4));
    //> draw_sprite(spr_chibi, global.ally[4], 104 + xx, 154 + sin(alfa1));
    //> draw_sprite(spr_chibi, global.ally[5], 69 + xx, 154 + sin(alfa2));
    const std::array<std::pair<int, SZVVar*>, 5> followers = {{{209, &g_VAR_alfa2},
                                                               {174, &g_VAR_alfa3},
                                                               {139, &g_VAR_alfa4},
                                                               {104, &g_VAR_alfa1},
                                                               {69, &g_VAR_alfa2}}};
    for (int slot = 1; slot <= 5; ++slot) {
        const auto& [x, phase] = followers[static_cast<size_t>(slot - 1)];
        ZVVQL_draw_sprite(self, kFigures, static_cast<float>(ZVReal(GVAR(ally)[slot])),
                          static_cast<float>(x + xx), bob(*phase));
    }
}
// The place line: the label, a colon and the spot searched.
ZVRValue LabelAndName(ZVObjectBase* self, ZVObjectBase* other) {
    return FUNC(string_hash_to_newline,
                CALL(scrScript, 204, GVAR(LOC_home)) + L_colon_sp + FUNC(string, VAR(my_loc)));
}
}  // namespace

void vql_Object_o_investigating_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> with (o_combat_message) instance_destroy();
    ZVRValue messages(game_objects::o_combat_message);
    ZVVQL_instance_destroy(self, other, 1, &messages);
    if (GVAR(cigarettes) > 0 && GVAR(status_nicotinerush) > 0) {
        //>     if (global.item_cigarettecase == 0) <use a cigarette>
        if (GVAR(item_cigarettecase) == 0) UseCigarette(self, other);
        //>     if (global.item_cigarettecase == 1) { if (choose(0, 0, 0, 0, 0, 0, 0, 1) == 0) <use a cigarette> else log(_transl.trnsl_cigarettecase[4]); }
        if (GVAR(item_cigarettecase) == 1) {
            if (ZVChoose(0, 0, 0, 0, 0, 0, 0, 1) == 0)
                UseCigarette(self, other);
            else
                CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_cigarettecase)[4]);
        }
    }
    //> if (global.item_cookbook > 0) { roll = choose(1, 2, 3, 4, 5, 6, 7, 8, 9); if (roll == 1) { log(_transl.trnsl_cookbook[2]); newcard_random("cookbook"); } }
    if (GVAR(item_cookbook) > 0) {
        VAR(roll) = ZVChoose(1, 2, 3, 4, 5, 6, 7, 8, 9);
        if (VAR(roll) == 1) {
            CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_cookbook)[2]);
            CALL(newcard_random, L_cookbook);
        }
    }
    if (GVAR(location) == 4 && GVAR(townstatus_flood) == 1) {
        ZVVQL_show_debug_message(L_drenched_wow);
        VAR(miniroll) = ZVChoose(0, 0, 0, 1);
        //>     if (miniroll == 1 && global.status_drenched == 0) { newcard_status(stat_036_drenched); log(_transl.trnsl_townstatus_extra[0]); }
        if (VAR(miniroll) == 1 && GVAR(status_drenched) == 0) {
            CALL(newcard_status, kDrenched);
            CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_townstatus_extra)[0]);
        }
    }
    //> if (global.location == 4 && global.status_insmasulook > 0) repeat (floor(global.status_insmasulook)) {
    if (GVAR(location) == 4 && GVAR(status_insmasulook) > 0) {
        for (int64_t n = static_cast<int64_t>(std::floor(ZVReal(GVAR(status_insmasulook)))), k = 0; k < n;
             ++k) {
            //>     miniroll = choose(0, 0, 0, 0, 1);
            VAR(miniroll) = ZVChoose(0, 0, 0, 0, 1);
            if (VAR(miniroll) != 1) continue;
            //>     if (miniroll == 1) {
            //>         my_effect = choose(1, 2, 3);
            //>         if (my_effect == 1) { event_reason_loss(1); log(scrScript(363, global.LOC_perk)); }
            //>         if (my_effect == 2) { doom_add(1); log(scrScript(364, global.LOC_perk)); }
            //>         if (my_effect == 3) { event_stamina_loss(1); log(scrScript(365, global.LOC_perk)); }
            //>     }
            VAR(my_effect) = ZVChoose(1, 2, 3);
            if (VAR(my_effect) == 1) {
                CALL(event_reason_loss, 1);
                CALL(log, CALL(scrScript, 363, GVAR(LOC_perk)));
            }
            if (VAR(my_effect) == 2) {
                CALL(doom_add, 1);
                CALL(log, CALL(scrScript, 364, GVAR(LOC_perk)));
            }
            if (VAR(my_effect) == 3) {
                CALL(event_stamina_loss, 1);
                CALL(log, CALL(scrScript, 365, GVAR(LOC_perk)));
            }
        }
    }
    VAR(xx) = 0;
    ZVDepth(self) = -999;
    VAR(school_img) = ZVChoose(2, 10);
    VAR(mansion_img) = ZVChoose(6, 11);
    VAR(lighthouse_img) = 12;
    VAR(otherworld_img) = 13;
    VAR(a) = CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    ZVAt(VAR(a), g_VAR_image_speed) = 0;
    //> alarm[0] = 75;
    ZVAlarm(self, 0) = kSteps;
    VAR(alfa1) = ZVVQL_random(1);
    VAR(alfa2) = ZVVQL_random(1);
    VAR(alfa3) = ZVVQL_random(1);
    VAR(alfa4) = ZVVQL_random(1);
    //> switch (global.location) { case 5: case 6: case 7: if (global.townstatus_roadsclosed == 1) doom_add(1); break; }
    const int location = ZVInt(GVAR(location));
    if ((location == 5 || location == 6 || location == 7) && GVAR(townstatus_roadsclosed) == 1)
        CALL(doom_add, 1);
    //> switch (global.location) {
    //>     case <location>: my_loc = choose(scrScript(<first>, global.LOC_home), scrScript(<first> + 1, global.LOC_home),
    //>         scrScript(<first> + 2, global.LOC_home), scrScript(<first> + 3, global.LOC_home), scrScript(<first> + 4, global.LOC_home));
    //>         break;  // each location of FirstPlaceRow, <first> its first row (161 for location 1)
    //>     case 10: my_loc = overload.special_location[0]; break;
    //>     default: my_loc = scrScript(201, global.LOC_home);
    //> }
    if (const int first = FirstPlaceRow(location); first > 0 && GVAR(location) == location) {
        VAR(my_loc) =
            CALL(scrScript, ZVChoose(first, first + 1, first + 2, first + 3, first + 4), GVAR(LOC_home));
    } else if (GVAR(location) == 10) {
        VAR(my_loc) = ZVAt(game_objects::overload, g_VAR_special_location)[0];
    } else {
        VAR(my_loc) = CALL(scrScript, 201, GVAR(LOC_home));
    }
    //> with (o_card_map) instance_destroy();
    ZVRValue maps(game_objects::o_card_map);
    ZVVQL_instance_destroy(self, other, 1, &maps);
    //> with (o_status_small) { if (spell_name == "CARD_AAA") <effects 84 and 86, AAA>; if (spell_name == "CARD_BBB") <effects 88 and 90, BBB> }
    WITH(game_objects::o_status_small) {
        if (VAR(spell_name) == L_CARD_AAA) {
            ApplyEffect(self, other, 84, true);
            ApplyEffect(self, other, 86, true);
        }
        if (VAR(spell_name) == L_CARD_BBB) {
            ApplyEffect(self, other, 88, false);
            ApplyEffect(self, other, 90, false);
        }
    }
}

void vql_Object_o_investigating_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(alfa1) += 0.1;
    VAR(alfa2) += 0.1;
    VAR(alfa3) += 0.1;
    VAR(alfa4) += 0.1;
    VAR(xx) += 0.2;
}

void vql_Object_o_investigating_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAt(VAR(a), g_VAR_image_speed) = 0.5;
    ZVVQL_show_debug_message(L_my_location_colon_sp + FUNC(string, GVAR(location)));
    CALL(draw_card, GVAR(location));
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

void vql_Object_o_investigating_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue special = ZVAt(game_objects::overload, g_VAR_special_location)[1];
    //> var walkers = overload.special_location[1] != 1408;
    const bool walkers = special != kMystery21;
    //> image = <the picture of the location>;
    VAR(image) = PictureFrame(self);
    const int32_t own = ZVInt(VAR(sprite_index));
    //> draw_sprite(sprite_index, image, 105, 83);
    ZVVQL_draw_sprite(self, own, static_cast<float>(ZVReal(VAR(image))), 105, 83);
    if (walkers) DrawWalkers(self, other);
    //> draw_sprite(sprite_index, 0, 105, 83);
    ZVVQL_draw_sprite(self, own, 0, 105, 83);
    CALL(text_init, 2, c_white, fa_left, fa_top);
    if (GVAR(location) == 20) {
        FUNC(draw_text, 105, 71, CALL(scrScript, 202, GVAR(LOC_home)));
    } else if (GVAR(location) == 30) {
        FUNC(draw_text, 105, 71, CALL(scrScript, 203, GVAR(LOC_home)));
        //> else if (overload.special_location[1] == 1408) draw_text(105, 71, string_hash_to_newline(_transl.trn_mystery21[0]));
    } else if (!walkers) {
        FUNC(draw_text, 105, 71,
             FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_trn_mystery21)[0]));
    } else if (GVAR(language) == 1) {
        FUNC(draw_text, 105, 71,
             FUNC(string_hash_to_newline,
                  FUNC(string, VAR(my_loc)) + L_colon_sp + CALL(scrScript, 204, GVAR(LOC_home))));
        //> else draw_text(105, 71, string_hash_to_newline(scrScript(204, global.LOC_home) + ": " + string(my_loc)));
    } else {
        FUNC(draw_text, 105, 71, LabelAndName(self, other));
    }
}

// The overlay with a chosen follow-up opens as the plain one does: the same visit effects, curtain,
// figures and place name.
void vql_Object_o_investigating_ext_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> <the Create of o_investigating>
    vql_Object_o_investigating_Create_0(self, other);
}

void vql_Object_o_investigating_ext_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> alfa1 += 0.1; alfa2 += 0.1; alfa3 += 0.1; alfa4 += 0.1; xx += 0.2;
    vql_Object_o_investigating_Step_0(self, other);
}

void vql_Object_o_investigating_ext_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAt(VAR(a), g_VAR_image_speed) = 0.5;
    CALL(instance_create, 0, 0, GVAR(investigation)[0]);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

// The picture is the location code itself, the figures always walk, and the place line is label
// and name in every language.
void vql_Object_o_investigating_ext_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t own = ZVInt(VAR(sprite_index));
    //> draw_sprite(sprite_index, global.location, 105, 83);
    ZVVQL_draw_sprite(self, own, static_cast<float>(ZVReal(GVAR(location))), 105, 83);
    //> <the investigator and the five followers>
    DrawWalkers(self, other);
    //> draw_sprite(sprite_index, 0, 105, 83);
    ZVVQL_draw_sprite(self, own, 0, 105, 83);
    CALL(text_init, 2, c_white, fa_left, fa_top);
    //> draw_text(105, 71, string_hash_to_newline(scrScript(204, global.LOC_home) + ": " + string(my_loc)));
    FUNC(draw_text, 105, 71, LabelAndName(self, other));
}
