// The home storage view (o_card_storage) that the mystery maps without a storage page of their own
// open: the storage page with its back button, the view's music in place of the mystery's, and the
// return to the location's card without costing the mystery a turn.
#include "game/inventory/inventory.h"

namespace {
constexpr int32_t kOpeningSound = 60, kViewMusic = 67;
}  // namespace

//> click_init();
//> back = "die7";
//> thing_pressed = "";
//> audio_play_sound_ext(60, 1, false);
//> audio_play_sound(67, 1, true);
//> audio_sound_gain(global.music_mystery, 0 * global.volume_ini, 0);
//> audio_sound_gain(67, 1 * global.volume_ini, 0);
void vql_Object_o_card_storage_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(back) = L_die7;
    VAR(thing_pressed) = L_empty;
    CALL(audio_play_sound_ext, kOpeningSound, 1, false);
    FUNC(audio_play_sound, kViewMusic, 1, true);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, kViewMusic, 1 * GVAR(volume_ini), 0);
}

void vql_Object_o_card_storage_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

void vql_Object_o_card_storage_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(scriptstorage_basic);
    if (VAR(thing_pressed) == L_back && VAR(back) == L_die7) {
        CALL(thing);
        CALL(draw_card, 0);
        FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
        GVAR(mystery_timer) -= 1;
    }
}

//> audio_stop_sound(67);
//> audio_sound_gain(global.music_mystery, 1 * global.volume_ini, 0);
void vql_Object_o_card_storage_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_stop_sound, kViewMusic);
    FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
}
