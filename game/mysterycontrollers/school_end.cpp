// Mystery 7's ending screen (o_quest_007_end): one picture with its text typed over it; the
// outcome and the scissors are given as it opens, and a click with the whole text shown opens the
// school's solved screen (in the trade-show demo the click ends the run).
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"

namespace {

constexpr int32_t kPicture = 195;
constexpr int32_t kDemoSound = 29;
constexpr int32_t kTypingSound = 41;
// The run screen's summary cause of a demo that ends here.
constexpr int32_t kDemoEnd = 8;
}  // namespace

void vql_Object_o_quest_007_end_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(paxdemo) == 1) {
        FUNC(audio_sound_pitch, GVAR(music_mystery), 0);
        FUNC(audio_play_sound, kDemoSound, 1, true);
    } else {
        FUNC(audio_sound_pitch, GVAR(music_mystery), 0.7);
    }
    VAR(characters) = 0;
    VAR(quest_flavor) = ZVAt(game_objects::_transl, g_VAR_trn_mystery07)[30];
    VAR(length) = FUNC(string_length, VAR(quest_flavor));
    VAR(hh) = 0;
    GVAR(mystery_end_choice) = 1;
    GVAR(school_b) = L_yes;
    CALL(newcard_item, card_objects::itm_088_scissors);
}

void vql_Object_o_quest_007_end_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(characters) < VAR(length)) {
        VAR(characters) += 2;
        CALL(audio_play_sound_ext, kTypingSound, 1, 0);
    }
}

void vql_Object_o_quest_007_end_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(paxdemo) == 1) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(death_screen) = kDemoEnd;
        WITH(game_objects::o_newgod) CALL(endgame_check);
        ZVAt(game_objects::o_newgod, g_VAR_endscreen) = true;
    } else if (VAR(characters) < VAR(length)) {
        VAR(characters) = VAR(length);
    } else {
        FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, card_objects::q007_school_END);
    }
}

void vql_Object_o_quest_007_end_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, kPicture, 0, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    VAR(message_draw) = FUNC(string_copy, VAR(quest_flavor), 0, VAR(characters));
    CALL(draw_text_hext, 256, 88 + VAR(hh), FUNC(string_hash_to_newline, VAR(message_draw)), VAR(sep), 470);
}
