// A mystery's side quest: its set-up (sidequest_init), its prize (sidequest_reward) and its
// completion once the goal is reached (sidequest_check).
#include <array>

#include "game/mysteryflow/mysteryflow.h"

namespace {
ZVLiteral L_quest02("quest02");
ZVLiteral L_quest02_map_updated("quest02 map updated");

constexpr int32_t kCompletedSound = 34;
// The words of an "investigate" side quest's place, coded 1 to 7 in this order.
const std::array<const ZVLiteral*, 7> kPlaces = {&L_downtown, &L_school,  &L_hospital, &L_seaside,
                                                 &L_forest,   &L_mansion, &L_village};

// The goal, no progress yet, and the side quest open.
void Open(const ZVRValue& goal) {
    const int32_t run = game_objects::overload;
    ZVAt(run, g_VAR_additional_quest_goal) = goal;
    ZVAt(run, g_VAR_additional_quest_progress) = 0;
    GVAR(sidequest) = 0;
}
}  // namespace

//> function sidequest_init(name, kind, where, goal, description) {
ZVRValue& vql_Script_sidequest_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    //>     overload.additional_quest_name = name; overload.additional_quest_type = kind;
    ZVAt(run, g_VAR_additional_quest_name) = arg[0];
    ZVAt(run, g_VAR_additional_quest_type) = arg[1];
    //>     if (kind == "investigate") { switch (where) { case <word>: overload.additonal_quest_location = <code>; break; } <open> }  // the words of kPlaces, coded 1 to 7
    if (arg[1] == L_investigate) {
        for (size_t i = 0; i < kPlaces.size(); ++i)
            if (arg[2] == kPlaces[i]->Value())
                ZVAt(run, g_VAR_additonal_quest_location) = static_cast<int>(i) + 1;
        Open(arg[3]);
    }
    //>     if (kind == "spell") { if (where == "discard") overload.additonal_quest_location = 0; <open> }
    if (arg[1] == L_spell) {
        if (arg[2] == L_discard) ZVAt(run, g_VAR_additonal_quest_location) = 0;
        Open(arg[3]);
    }
    //>     if (kind == "gossip" || kind == "item" || kind == "study") { overload.additonal_quest_location = 0; <open> }
    if (arg[1] == L_gossip || arg[1] == L_item || arg[1] == L_study) {
        ZVAt(run, g_VAR_additonal_quest_location) = 0;
        Open(arg[3]);
    }
    //>     overload.additional_quest_flavor = description;
    ZVAt(run, g_VAR_additional_quest_flavor) = arg[4];
    //> }
    return result;
}

//> function sidequest_reward(message, prize_type, prize) {
//>     global.sidequest_completed = 0; global.sidequest_complete_message = message;
//>     global.sidequest_complete_prizetype = prize_type; global.sidequest_complete_prize = prize;
//> }
ZVRValue& vql_Script_sidequest_reward(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    GVAR(sidequest_completed) = 0;
    GVAR(sidequest_complete_message) = arg[0];
    GVAR(sidequest_complete_prizetype) = arg[1];
    GVAR(sidequest_complete_prize) = arg[2];
    return result;
}

ZVRValue& vql_Script_sidequest_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    //>     if (overload.additional_quest_progress >= overload.additional_quest_goal && global.sidequest_completed == 0) {
    if (!(ZVAt(run, g_VAR_additional_quest_progress) >= ZVAt(run, g_VAR_additional_quest_goal) &&
          GVAR(sidequest_completed) == 0))
        return result;
    GVAR(sidequest) = 1;
    GVAR(sidequest_completed) = 1;
    //>         audio_play_sound_ext(34, 1, 0);
    CALL(audio_play_sound_ext, kCompletedSound, 1, 0);
    if (GVAR(sidequest_complete_message) != L_empty) {
        VAR(bbb) = CALL(instance_create, 0, 0, game_objects::o_combat_message);
        ZVAt(VAR(bbb), g_VAR_my_text) = GVAR(sidequest_complete_message);
    }
    if (GVAR(sidequest_complete_prizetype) == L_item) CALL(newcard_item, GVAR(sidequest_complete_prize));
    if (GVAR(sidequest_complete_prizetype) == L_quest02) {
        //>             global.mystery_map[<row>][choose(1, 2, 3, 4)] = false;  // row = 1 to 3
        for (int row = 1; row <= 3; ++row) GVAR(mystery_map)[row][ZVInt(ZVChoose(1, 2, 3, 4))] = false;
        GVAR(mystery_trigger)[0] -= 3;
        ZVVQL_show_debug_message(L_quest02_map_updated);
    }
    if (GVAR(sidequest_complete_prizetype) == L_reason) {
        CALL(script_shake, L_reason);
        GVAR(sanity) += GVAR(sidequest_complete_prize);
    }
    //>     }
    //> }
    return result;
}
