// Names of the investigators' own event cards: their presses and own set-up steps. Their Creates
// are named in the generated list of investigator_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_events_characters(V, F, S, R, C, E, N) \
    V(a) V(allies) V(char_outfit) V(event) V(evt173) V(evt_resolve) V(experience) V(free_curse) V(funds) \
    V(gary_faith) V(map_threat) V(spell_name) V(status_coughingblood) V(trnsl_upgrade) V(x) \
    F(io_clear) \
    S(ally_kill) S(newcard_ally_ext) S(newcard_curse) S(newcard_injury) S(newcard_item) S(newcard_random) \
    E(evt_150_ghostylaid_Mouse_53) E(evt_151_takingitstoll_Mouse_53) E(evt_152_inremembrance_Mouse_53) \
    E(evt_153_distance_Mouse_53) E(evt_154_workoutroutine_Mouse_53) E(evt_155_midnightdriver_Mouse_53) \
    E(evt_156_catchingup_Mouse_53) E(evt_157_dejavu_Mouse_53) E(evt_158_weighingtheevidence_Mouse_53) \
    E(evt_159_afewquestions_Mouse_53) E(evt_160_medicaltrial_Mouse_53) E(evt_161_lifeorlimb_Mouse_53) \
    E(evt_162_summertime_Mouse_53) E(evt_163_deadend_Mouse_53) E(evt_164_watchit_Mouse_53) \
    E(evt_165_priceoffame_Mouse_53) E(evt_166_fineprint_Mouse_53) E(evt_167_crisisoffaith_Mouse_53) \
    E(evt_168_mymemories_Mouse_53) E(evt_169_cornucopia_Mouse_53) E(evt_170_badblood_Mouse_53) \
    E(evt_171_forbiddencollection_Mouse_53) E(evt_172_funkyramen_Mouse_53) \
    E(evt_173_cliffsedge_Mouse_53) E(evt_174_myhaircut_Mouse_53)
// clang-format on
