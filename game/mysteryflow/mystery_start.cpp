// The start of a mystery, run from its controller's Create: the start scripts (mystery_init_ext and
// the older mystery_init), then the descriptors (mystery_length, mystery_text, mystery_soundtrack).
#include "game/mysteryflow/mysteryflow.h"

namespace {
ZVLiteral L_my_timeline_colon_sp("my timeline: ");

constexpr int32_t kRandomTimeline = 99;
constexpr int32_t kStartSound = 30;
constexpr int32_t kApartmentMusic = 56;
constexpr int32_t kGossipRow = 126;
constexpr int32_t kYgothaeg = 5;
constexpr int32_t kTollGod = 10;
constexpr int32_t kMiseryParasite = 1;  // stat_059_miseryparasite
constexpr int32_t kUndrawnToll = 99;
constexpr int32_t kQueststory = 164;
constexpr int32_t kOlderFormSteps = 8;

// The misery parasite of old god 10 (both start forms): the status card once, one undrawn toll term
// filled from the god's list, and a parasite instance at every start.
void TollGodStart(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (global.chosen_god == 10) {
    if (GVAR(chosen_god) != kTollGod) return;
    //>     if (global.item_miseryparasite == 0) { global.item_miseryparasite = 1; newcard_status(stat_059_miseryparasite); }
    if (GVAR(item_miseryparasite) == 0) {
        GVAR(item_miseryparasite) = 1;
        CALL(newcard_status, kMiseryParasite);
    }
    //>     if (global.zal_active[0] == 99) global.zal_active[0] = ds_list_find_value(global.zal_list, 0);
    //>     else if (global.zal_active[<cell>] == 99) global.zal_active[<cell>] = ds_list_find_value(global.zal_list, <cell>);  // cell = 1 to 4 in turn
    for (int cell = 0; cell < 5; ++cell) {
        if (GVAR(zal_active)[cell] == kUndrawnToll) {
            GVAR(zal_active)[cell] = FUNC(ds_list_find_value, GVAR(zal_list), cell);
            break;
        }
    }
    //>     instance_create(16, 16, stat_059_miseryparasite);
    CALL(instance_create, 16, 16, kMiseryParasite);
}
}  // namespace

//> function mystery_init_ext(number, title, image, card_style) {
ZVRValue& vql_Script_mystery_init_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    VAR(thing_pressed) = L_empty;
    GVAR(mystery_clue_progress) = -1;
    //>     global.gossip_mystery = scrScript(126, global.LOC_dec);
    GVAR(gossip_mystery) = CALL(scrScript, kGossipRow, GVAR(LOC_dec));
    GVAR(stat_doomcheck) = 1;
    //>     for (var i = 0; i < 12; i++) global.map_travel[i] = 0;
    for (int i = 0; i < 12; ++i) GVAR(map_travel)[i] = 0;
    //>     if (global.timeline == 99) global.my_timeline = choose(0, 1); else global.my_timeline = global.timeline;
    if (GVAR(timeline) == kRandomTimeline)
        GVAR(my_timeline) = ZVChoose(0, 1);
    else
        GVAR(my_timeline) = GVAR(timeline);
    ZVVQL_show_debug_message(L_my_timeline_colon_sp + FUNC(string, GVAR(my_timeline)));
    VAR(numer) = arg[0];
    GVAR(mystery_numer) = arg[0];
    VAR(quest_name) = arg[1];
    VAR(quest_image)[0] = arg[2];
    VAR(card_pack) = arg[3];
    //>     global.mystery_trigger[0] = 0; [1] = 0; [2] = 0; [3] = 0; [6] = 0; global.mystery_timer = 0; global.quest_story = 0;
    for (int cell : {0, 1, 2, 3, 6}) GVAR(mystery_trigger)[cell] = 0;
    GVAR(mystery_timer) = 0;
    GVAR(quest_story) = 0;
    VAR(imm) = 0;
    VAR(xxx) = 0;
    VAR(characters) = 0;
    VAR(part) = 0;
    VAR(quest_progress) = L_empty;
    //>     instance_create(0, 0, tentacle_up); overload.quest_progress = quest_progress;
    CALL(instance_create, 0, 0, game_objects::tentacle_up);
    ZVAt(run, g_VAR_quest_progress) = VAR(quest_progress);
    //>     audio_play_sound_ext(30, 1, 0); audio_sound_gain(30, 0.5 * global.sfxvolume_ini, 0); audio_stop_sound(56);
    CALL(audio_play_sound_ext, kStartSound, 1, 0);
    FUNC(audio_sound_gain, kStartSound, 0.5 * GVAR(sfxvolume_ini), 0);
    FUNC(audio_stop_sound, kApartmentMusic);
    GVAR(mystery_rested) = 0;
    VAR(freq) = 1;
    VAR(amp_mix) = 0;
    VAR(click) = 0;
    VAR(quest_numer) = 6;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    //>     mac_town.visible = false; overload.additonal = 0;
    ZVAt(game_objects::mac_town, g_VAR_visible) = false;
    ZVAt(run, g_VAR_additonal) = 0;
    if (GVAR(item_onyxmedallion) > 0) {
        CALL(newcard_random, L_curse);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_onyxmedallion)[3]);
        GVAR(free_curse) += 1;
        CALL(newcard_random, L_curse);
    }
    //>     if (global.chosen_god == 5) global.ygothaeg_gaze = choose(2, 3, 4, 5, 6, 7, 8); else global.ygothaeg_gaze = 0;
    if (GVAR(chosen_god) == kYgothaeg)
        GVAR(ygothaeg_gaze) = ZVChoose(2, 3, 4, 5, 6, 7, 8);
    else
        GVAR(ygothaeg_gaze) = 0;
    //>     <old god 10's start>
    TollGodStart(self, other);
    //>     overload.special_location[1] = 0; overload.special_location[2] = 0; overload.currentcard_special = 0; overload.maxcard_special = 0;
    ZVAt(run, g_VAR_special_location)[1] = 0;
    ZVAt(run, g_VAR_special_location)[2] = 0;
    ZVAt(run, g_VAR_currentcard_special) = 0;
    ZVAt(run, g_VAR_maxcard_special) = 0;
    if (GVAR(duvo_effect)[5] == 1) CALL(newcard_random, L_injury);
    //> }
    return result;
}

//> function mystery_init(title, short_title, number, image, card_style, pages) {
ZVRValue& vql_Script_mystery_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    VAR(thing_pressed) = L_empty;
    VAR(imm) = 0;
    VAR(xxx) = 0;
    VAR(characters) = 0;
    VAR(part) = 0;
    VAR(quest_name) = arg[0];
    VAR(quest_short) = arg[1];
    VAR(quest_image)[0] = arg[3];
    VAR(numer) = arg[2];
    VAR(card_pack) = arg[4];
    VAR(maxpart) = arg[5];
    VAR(quest_progress) = L_empty;
    //>     instance_create(0, 0, tentacle_up); overload.quest_progress = quest_progress;
    CALL(instance_create, 0, 0, game_objects::tentacle_up);
    ZVAt(run, g_VAR_quest_progress) = VAR(quest_progress);
    //>     audio_play_sound_ext(30, 1, 0); audio_sound_gain(30, 0.5 * global.volume_ini, 0); audio_stop_sound(56);
    CALL(audio_play_sound_ext, kStartSound, 1, 0);
    FUNC(audio_sound_gain, kStartSound, 0.5 * GVAR(volume_ini), 0);
    FUNC(audio_stop_sound, kApartmentMusic);
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.8);
    GVAR(mystery_rested) = 0;
    VAR(freq) = 1;
    VAR(amp_mix) = 0;
    VAR(click) = 0;
    VAR(quest_numer) = 6;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    //>     overload.quest_name = quest_name; overload.event_teraz = 0; overload.event_max = 8; overload.quest_short = quest_short; overload.queststory = 164; overload.additonal = 0;
    ZVAt(run, g_VAR_quest_name) = VAR(quest_name);
    ZVAt(run, g_VAR_event_teraz) = 0;
    ZVAt(run, g_VAR_event_max) = kOlderFormSteps;
    ZVAt(run, g_VAR_quest_short) = VAR(quest_short);
    ZVAt(run, g_VAR_queststory) = kQueststory;
    ZVAt(run, g_VAR_additonal) = 0;
    ZVAt(game_objects::mac_town, g_VAR_visible) = false;
    GVAR(mystery_timer) = 0;
    GVAR(quest_story) = 0;
    GVAR(mystery_location) = L_nothing;
    if (GVAR(duvo_effect)[5] == 1) CALL(newcard_random, L_injury);
    //>     <old god 10's start>
    TollGodStart(self, other);
    //> }
    return result;
}

//> function mystery_length(steps, map) {
//>     overload.quest_name = quest_name; overload.event_teraz = 0; overload.event_max = steps; global.mystery_location = map;
//> }
ZVRValue& vql_Script_mystery_length(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    ZVAt(run, g_VAR_quest_name) = VAR(quest_name);
    ZVAt(run, g_VAR_event_teraz) = 0;
    ZVAt(run, g_VAR_event_max) = arg[0];
    GVAR(mystery_location) = arg[1];
    return result;
}

//> function mystery_text(page, image, text) {
//>     quest_flavor[page] = text; length[page] = string_length(quest_flavor[page]); quest_image[page] = image; maxpart = page;
//> }
ZVRValue& vql_Script_mystery_text(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    const int32_t page = ZVInt(arg[0]);
    VAR(quest_flavor)[page] = arg[2];
    VAR(length)[page] = FUNC(string_length, VAR(quest_flavor)[page]);
    VAR(quest_image)[page] = arg[1];
    VAR(maxpart) = arg[0];
    return result;
}

//> function mystery_soundtrack(music, combat_music) {
ZVRValue& vql_Script_mystery_soundtrack(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    FUNC(audio_stop_sound, GVAR(music_mystery));
    FUNC(audio_stop_sound, GVAR(music_combat));
    GVAR(music_mystery) = arg[0];
    GVAR(music_combat) = arg[1];
    FUNC(audio_play_sound, GVAR(music_mystery), 1, true);
    FUNC(audio_play_sound, GVAR(music_combat), 1, true);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.8);
    //> }
    return result;
}
