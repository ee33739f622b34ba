// Names of the run start: the summoning set-up scripts of the old-god screen and cards.
#pragma once

// clang-format off
#define ZV_LIST_runstart(V, F, S, R, C, E, N) \
    V(god) V(s_candle) V(s_sigil) V(aa) V(depth) V(characters) V(image_speed) V(intro) V(skill_text) \
    V(oldgod_textup) V(oldgod_textdown) V(freq) V(amp_mix) V(volume_ini) V(check_pantheon) V(sinus) \
    V(god_image) V(hud_sprite) V(x) V(y) \
    F(audio_sound_pitch) F(audio_sound_gain) F(string) \
    S(script_godsummon) S(script_pantheonentry)
// clang-format on
