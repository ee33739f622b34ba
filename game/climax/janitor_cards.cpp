// The janitor mystery's climax cards: the ordinary timeline's card (the fight, or with the status
// the way out over two more pages), the second timeline's card (the fight, or doom, or an ally and
// reason), and the after-fight card that shows the fight's outcome and pays it.
#include <optional>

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
constexpr double kWayOut = 3, kSecondWayOut = 4;  // the outcomes of the ways without the fight
constexpr int32_t kHalloweenDoom = 4, kAllyReasonLoss = 2;
constexpr int32_t kBurnedTownStatus = 3;
constexpr int32_t kAxePortrait = 156, kAxeRow = 2, kAxeColumn = 3;
constexpr int32_t kCandidateRow = 196;  // LOC_cha: the unnamed allies' title

ZVRValue T(int element) {
    return climax::Book(g_VAR_trn_mystery01_end_normal, element);
}

//> <page 0, "option1": the fight>
//> thing(); io_clear(); global.mystery_end_choice = 0; instance_destroy();
//> audio_sound_gain(global.music_mystery, global.volume_ini * 1, 0); instance_create(0, 0, nenm_015_janitorboss);
//> audio_play_sound_ext(38, 1, 0); new_card();
void Fight(ZVObjectBase* self, ZVObjectBase* other) {
    if (!Pressed(self, 0, L_option1)) return;
    Acknowledge(self, other);
    GVAR(mystery_end_choice) = 0;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    climax::MusicAt(self, other, 1);
    CALL(instance_create, 0, 0, card_objects::nenm_015_janitorboss);
    Sound(self, other, kPageSound);
    CALL(new_card);
}

//> thing(); io_clear(); teraz = <page>; global.mystery_end_choice = <outcome>; audio_play_sound_ext(39, 1, 0);
//> audio_play_sound_ext(38, 1, 0); <with blood: instance_create(0, 0, o_effect_bloodsplat)>; instance_create(0, 0, o_curtain_white);
void TurnTo(ZVObjectBase* self, ZVObjectBase* other, int page, double outcome, bool blood) {
    Acknowledge(self, other);
    VAR(teraz) = page;
    GVAR(mystery_end_choice) = outcome;
    Sound(self, other, kTurnSound);
    Sound(self, other, kPageSound);
    if (blood) CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
}

//> thing(); io_clear(); audio_sound_gain(global.music_mystery, global.volume_ini * 1, 0);
//> <global.mystery_end_choice = outcome>; instance_destroy(); instance_create(0, 0, q001_janitor_END); new_card();
void Solve(ZVObjectBase* self, ZVObjectBase* other, std::optional<double> outcome) {
    Acknowledge(self, other);
    climax::MusicAt(self, other, 1);
    if (outcome) GVAR(mystery_end_choice) = *outcome;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, card_objects::q001_janitor_END);
    CALL(new_card);
}

// The allies the second timeline's way out may take, by the titles their cards carry.
const SZVVar* const kNamedAllies[] = {&g_VAR_ally01, &g_VAR_ally02, &g_VAR_ally03, &g_VAR_ally04,
                                      &g_VAR_ally05, &g_VAR_ally06, &g_VAR_ally07, &g_VAR_ally08,
                                      &g_VAR_ally09, &g_VAR_ally10, &g_VAR_ally11, &g_VAR_ally19,
                                      &g_VAR_ally25, &g_VAR_ally26, &g_VAR_ally27};
ZVLiteral L_unnamed[] = {ZVLiteral(" A"), ZVLiteral(" B"), ZVLiteral(" C"),
                         ZVLiteral(" D"), ZVLiteral(" E"), ZVLiteral(" F")};

// The ally loss: the first held card, in instance order, whose title is on the list; 2 reason
// whether or not one is found. The list lives only for the search.
void LoseAnAlly(ZVObjectBase* self, ZVObjectBase* other) {
    //> target = 1; instance_create(0, 0, o_effect_bloodsplat);
    VAR(target) = 1;
    CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
    //> minilist = ds_list_create(); ds_list_add(minilist, _transl.<ally>[0]) for each named ally of the list;
    //> ds_list_add(minilist, scrScript(196, LOC_cha) + <" A" to " F">) for each unnamed one;
    VAR(minilist) = FUNC(ds_list_create);
    for (const SZVVar* ally : kNamedAllies) FUNC(ds_list_add, VAR(minilist), climax::Book(*ally, 0));
    const ZVRValue unnamed = CALL(scrScript, kCandidateRow, GVAR(LOC_cha));
    for (const ZVLiteral& letter : L_unnamed) FUNC(ds_list_add, VAR(minilist), unnamed + letter);
    //> event_reason_loss(2); var suffix = " " + _transl.trn_mystery01_end_normal[34];
    CALL(event_reason_loss, kAllyReasonLoss);
    const ZVRValue suffix = L_sp + T(34);
    const ZVRValue list = VAR(minilist);
    const int entries = ZVInt(FUNC(ds_list_size, list));
    ZVObjectBase* const card = self;
    //> with (o_perk_small) for (var i = 0; i < 21; i++) if (spell_name == ds_list_find_value(other.minilist, i) && other.target == 1) {
    //>     log(ds_list_find_value(other.minilist, i) + suffix); instance_destroy(); other.target = 0; }
    WITH(game_objects::o_perk_small) {
        for (int i = 0; i < entries; ++i) {
            const ZVRValue entry = FUNC(ds_list_find_value, list, i);
            if (!(VAR(spell_name) == entry) || !(ZVVar(card, g_VAR_target) == 1)) continue;
            CALL(log, entry + suffix);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            ZVVar(card, g_VAR_target) = 0;
            break;
        }
    }
    FUNC(ds_list_destroy, list);
}
}  // namespace

//> (q001_janitor_end_normal: Create)
void vql_Object_q001_janitor_end_normal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    CALL(endcard_init, L_dedez);
    //> quest_back[0] = 4; if (global.status_insmasulook > 0) quest_button[0][2] = T[3]; else quest_back[0] = 5;
    const bool status = GVAR(status_insmasulook) > 0;
    Page(self, 0, 3, status ? kTwoButtons : kOneButton, T(0), T(1), T(2), status ? T(3) : L_empty);
    Page(self, 1, 37, kOneButton, T(4), T(5), label, L_empty);
    Page(self, 2, 36, kOneButton, T(6), T(7), T(8), L_empty);
}

//> (q001_janitor_end_normal: Draw)
void vql_Object_q001_janitor_end_normal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    Fight(self, other);
    if (Pressed(self, 0, L_option2)) {
        TurnTo(self, other, 1, kWayOut, false);
        CALL(new_card);
    }
    if (Pressed(self, 1, L_option1)) {
        TurnTo(self, other, 2, kWayOut, true);
        CALL(new_card);
    }
    if (Pressed(self, 2, L_option1)) Solve(self, other, kWayOut);
}

//> (q001_janitor_endhalloween: Create)
void vql_Object_q001_janitor_endhalloween_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    CALL(endcard_init, L_dedez);
    Page(self, 0, 3, kTwoButtons, T(0), T(1), T(2), T(19));
    //> <the ally option: an ally other than Kana>
    const bool offered = GVAR(allies) > 1 || (GVAR(allies) == 1 && GVAR(ally_kana) == 0);
    const ZVRValue text = GVAR(ally_kana) == 1 ? T(20) + L_hash + T(24) : T(20);
    Page(self, 1, 53, offered ? kTwoButtons : kOneButton, T(23), text, T(21), offered ? T(22) : L_empty);
    Page(self, 2, 52, kOneButton, T(26), T(25), T(8), L_empty);
    Page(self, 3, 54, kOneButton, T(28), T(29), label, L_empty);
}

//> (q001_janitor_endhalloween: Draw)
void vql_Object_q001_janitor_endhalloween_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(endcard_draw);
    Fight(self, other);
    if (Pressed(self, 0, L_option2)) {
        TurnTo(self, other, 1, kSecondWayOut, false);
        CALL(new_card);
    }
    //> <page 1, "option1": doom>
    if (Pressed(self, 1, L_option1)) {
        TurnTo(self, other, 3, kSecondWayOut, true);
        CALL(doom_add, kHalloweenDoom);
        CALL(new_card);
    }
    //> <page 1, "option2": an ally and reason>
    if (Pressed(self, 1, L_option2)) {
        TurnTo(self, other, 2, kSecondWayOut, true);
        CALL(new_card);
        LoseAnAlly(self, other);
    }
    for (int page : {2, 3})
        if (Pressed(self, page, L_option1)) Solve(self, other, kSecondWayOut);
}

//> (q001_janitor_endnormal: Create)
void vql_Object_q001_janitor_endnormal_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = climax::ContinueLabel(self, other);
    climax::MusicAt(self, other, 0.5);
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = L_dedez;
    //> if (global.mystery_end_choice == 2) { <page>; townstatus[townstatus_count] = [T[33], 3]; townstatus_count += 1; town_burned = 1; }
    if (GVAR(mystery_end_choice) == 2) {
        Page(self, 0, 11, kOneButton, T(31), T(32), label, L_empty);
        GVAR(townstatus)[GVAR(townstatus_count)][0] = T(33);
        GVAR(townstatus)[GVAR(townstatus_count)][1] = kBurnedTownStatus;
        GVAR(townstatus_count) += 1;
        GVAR(town_burned) = 1;
    }
    if (GVAR(mystery_end_choice) == 1) Page(self, 0, 4, kOneButton, T(9), T(10), label, L_empty);
    //> if (global.mystery_end_choice == 0) { <page>; newcard_item(itm_076_fireaxe); <the axe's achievement> }
    if (GVAR(mystery_end_choice) == 0) {
        Page(self, 0, 33, kOneButton, T(11), T(12), label, L_empty);
        CALL(newcard_item, card_objects::itm_076_fireaxe);
        if (GVAR(char_portrait) == kAxePortrait && GVAR(achiev)[kAxeRow][kAxeColumn] == L_empty)
            CALL(achievement_unlock, kAxeRow, kAxeColumn);
    }
    climax::FirstPage(self, other);
}

//> (q001_janitor_endnormal: Step) <the common wobble>
void vql_Object_q001_janitor_endnormal_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::ClimaxCardStep(self, other);
}

//> (q001_janitor_endnormal: Draw)
void vql_Object_q001_janitor_endnormal_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    climax::OwnPageDraw(self, other);
    if (Pressed(self, 0, L_option1)) Solve(self, other, std::nullopt);
    CALL(draw_cardpack_end);
}
