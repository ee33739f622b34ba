// Names of the codex: the end of a run's bookkeeping, the start-up counts of the galleries and
// achievements, and the progress reset.
#pragma once

// clang-format off
#define ZV_LIST_codex(V, F, S, R, C, E, N) \
    V(check_event) V(check_enemy) V(check_pantheon) V(achiev) V(ending) V(achievements) V(endings) \
    V(tebrakol) V(temp_newevents) V(temp_newenemies) V(temp_newachievements) V(volume_ini) \
    V(check_event_teraz) V(check_event_max) V(check_enemy_teraz) V(check_enemy_max) V(codex_a) \
    V(codex_b) V(codex_c) V(codex_d) V(temp_achievement) V(achievx) V(achievy) V(achiev_text) \
    V(mystery_ending) V(mystery_endname) V(LOC_mys) V(trn_mystery02_endings) V(trn_mystery03_endings) \
    V(trn_mystery04_endings) V(trn_mystery05_endings) V(trn_mystery06_endings) V(trn_mystery07_endings) \
    V(trn_mystery08_endings) V(trn_mystery09_endings) V(trn_mystery10_endings) V(trn_mystery11_endings) \
    V(trn_mystery12_endings) V(trn_mystery13_endings) V(trn_mystery14_endings) V(trn_mystery15_endings) \
    V(trn_mystery16_endings) V(trn_mystery18_endings) V(trn_mystery19_endings) V(trn_mystery20_endings) \
    V(trn_mystery21) V(trnsl_mystery22) V(target_platform) V(savebuff) V(saveid) V(save_text) \
    F(string) F(string_length) F(string_copy) F(ini_read_string) \
    F(ini_write_string) F(ini_close) F(variable_global_exists) F(audio_stop_all) F(audio_sound_gain) \
    F(audio_sound_pitch) \
    S(endgame_check) S(endgame_check_pantheon) S(endgame_check_events) S(endgame_check_enemies) \
    S(endCheck_enemy) S(endgame_check_achievements) S(endgame_check_endings) S(codex_check) \
    S(codexb_check) S(codexc_check) S(achievement_init) S(scr_resetprogress) S(set_achievement)
// clang-format on
