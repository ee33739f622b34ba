// The mystery map card (o_card_map), the screen of a mystery in progress for one visit: its Create
// takes the step, the step's places and the side quest from the run, re-rolls the old god's gaze
// and hands out the two mysteries' gifts; the town map's page draws and handles the rest. The
// tutorial map card (o_card_map_tutorial) keeps only the side quest's checks and draws nothing.
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_Checking_for_sidequest("Checking for sidequest");

constexpr int32_t kHospital = 3;
constexpr int32_t kMysteryPlace = 10;
// An item side quest is looked at again every this many steps.
constexpr int kItemPolling = 15;
constexpr int32_t kTownSound = 56;
constexpr int32_t kStorageSound = 60;
constexpr int32_t kStorageLoop = 67;
const SZVVar* const kSteps[] = {&g_VAR_loc_01, &g_VAR_loc_02, &g_VAR_loc_03, &g_VAR_loc_04,
                                &g_VAR_loc_05, &g_VAR_loc_06, &g_VAR_loc_07, &g_VAR_loc_08,
                                &g_VAR_loc_09, &g_VAR_loc_10, &g_VAR_loc_11};

ZVRValue Run(const SZVVar& field) {
    return ZVRValue(ZVAt(game_objects::overload, field));
}

// The card's copy of the run's side quest.
void MirrorSideQuest(ZVObjectBase* self) {
    VAR(additional_quest_name) = Run(g_VAR_additional_quest_name);
    VAR(additional_quest_flavor) = Run(g_VAR_additional_quest_flavor);
    VAR(additonal_quest_location) = Run(g_VAR_additonal_quest_location);
    VAR(additional_quest_goal) = Run(g_VAR_additional_quest_goal);
    VAR(additonal_quest_progress) = Run(g_VAR_additional_quest_progress);
}

// The side quest from the run, its first check in the next step, and a spell side quest whose
// goal is already reached completed at once.
void StartSideQuest(ZVObjectBase* self, ZVObjectBase* other) {
    MirrorSideQuest(self);
    ZVAlarm(self, 0) = 1;
    if (Run(g_VAR_additional_quest_type) == L_spell &&
        Run(g_VAR_additional_quest_progress) >= Run(g_VAR_additional_quest_goal)) {
        GVAR(sidequest) = 1;
        CALL(sidequest_check);
    }
}

void CheckSideQuest(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(sidequest_check);
    MirrorSideQuest(self);
    if (Run(g_VAR_additional_quest_type) == L_item) ZVAlarm(self, 0) = kItemPolling;
}
}  // namespace

void vql_Object_o_card_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    CALL(check_threat);
    if (GVAR(ygothaeg_gaze) > 0) GVAR(ygothaeg_gaze) = ZVChoose(1, 2, 3, 4, 5, 6, 7, 8);
    // The hospital mystery is played at the hospital; its third step brings the curious package.
    if (GVAR(mystery_trigger)[1] == L_mystery08) {
        GVAR(location) = kHospital;
        if (GVAR(mystery_trigger)[2] == 0 && Run(g_VAR_event_teraz) == 3 && GVAR(item_curiouspackage) == 0) {
            GVAR(mystery_trigger)[2] = 1;
            CALL(newcard_item, card_objects::itm_048_curiouspackage);
        }
    }
    VAR(info_progress) = Run(g_VAR_event_teraz) == 0 && GVAR(mystery_tip) == ZVRValue(true);
    if (Run(g_VAR_event_teraz) > 0) GVAR(mystery_tip) = false;
    VAR(sinus) = 0;
    VAR(thing_pressed) = L_nothing;
    VAR(mapnotes) = 0;
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    VAR(move) = 5;
    CALL(instance_create, VAR(x), 288, game_objects::o_curtain);
    VAR(intro) = 0;
    VAR(page) = 0;
    VAR(hh) = 0;
    VAR(t1) = 308;
    VAR(t2) = 148;
    VAR(quest_progress) = Run(g_VAR_event_teraz);
    VAR(quest_progress_max) = Run(g_VAR_event_max);
    // The step's pictures are read at the first live map card's step.
    const ZVRValue step = ZVAt(game_objects::o_card_map, g_VAR_quest_progress);
    VAR(s_back) = ZVAt(game_objects::overload, g_VAR_s_back)[step];
    VAR(s_book) = ZVAt(game_objects::overload, g_VAR_s_book)[step];
    VAR(my_location) = GVAR(location) == kMysteryPlace ? ZVRValue(0) : ZVRValue(GVAR(location));
    if (VAR(quest_progress) < VAR(quest_progress_max))
        VAR(target_location) = ZVAt(game_objects::overload, g_VAR_mystery_array)[VAR(quest_progress) + 1];
    else
        VAR(target_location) = ZVAt(game_objects::overload, g_VAR_mystery_array)[VAR(quest_progress)];
    VAR(day) = GVAR(time_day);
    VAR(hour) = GVAR(time_hour);
    //> loc_<k> = overload.mystery_array[k];  // k = 1 to 11
    for (int k = 1; k <= 11; ++k)
        ZVVar(self, *kSteps[k - 1]) = ZVAt(game_objects::overload, g_VAR_mystery_array)[k];
    VAR(quest_solution_place) = Run(g_VAR_quest_solution_place);
    if (GVAR(cusMys_active) == ZVRValue(false)) {
        StartSideQuest(self, other);
        // The eel mystery's fifth step brings the burnt notes.
        if (GVAR(mystery_numer) == 12 && VAR(quest_progress) == 4 && GVAR(item_burntnotes) == 0 &&
            GVAR(mystery_trigger)[2] == 0) {
            CALL(newcard_item, card_objects::itm_106_burntnotes);
            GVAR(mystery_trigger)[2] = 1;
        }
    }
    // The console's presence line: the signed-in users, then "mystery".
    if (GVAR(target_platform) == 1 &&
        ZVAt(game_objects::obj_Xbox_Controller, g_VAR_xbox_login) == ZVRValue(true)) {
        for (int i = 0; i < ZVInt(FUNC(xboxlive_get_user_count)); ++i)
            VAR(user_id)[i] = FUNC(xboxlive_get_user, i);
        FUNC(xboxlive_set_rich_presence, VAR(user_id)[0], true, L_mystery);
    }
}

void vql_Object_o_card_map_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_show_debug_message(L_Checking_for_sidequest);
    CheckSideQuest(self, other);
}

void vql_Object_o_card_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(mapnotes) += 0.4;
    VAR(sinus) += 0.05;
    VAR(move) += 0.25;
}

void vql_Object_o_card_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(page) == 0 && ZVAt(game_objects::o_newgod, g_VAR_endscreen) == ZVRValue(false))
        CALL(mapdraw_screenmapa);
    // The storage page, also in the frame its button opened it; "back" undoes what the button did.
    if (VAR(page) == 1) {
        CALL(scriptstorage_basic);
        if (VAR(thing_pressed) == L_back) {
            CALL(thing);
            VAR(page) = 0;
            FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
            FUNC(audio_sound_gain, kTownSound, GVAR(volume_ini), 0);
            CALL(audio_play_sound_ext, kStorageSound, 1, 0);
            FUNC(audio_stop_sound, kStorageLoop);
        }
    }
    // The number of live map cards in the corner.
    CALL(text_init, 2, c_white, fa_left, fa_top);
    CALL(draw_text_zur, 3, 3, FUNC(string, ZVVQL_instance_number(self, other, game_objects::o_card_map)), 1);
}

void vql_Object_o_card_map_tutorial_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    CALL(instance_create, VAR(x), 288, game_objects::o_curtain);
    StartSideQuest(self, other);
}

void vql_Object_o_card_map_tutorial_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CheckSideQuest(self, other);
}

// The tutorial card shows nothing, not even its sprite.
void vql_Object_o_card_map_tutorial_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}
