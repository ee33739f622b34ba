// Names of the downtown and apartment decks' event cards: their presses and own set-up steps. Their
// Creates are named in the generated list of downtown_apartment_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_events_downtown(V, F, S, R, C, E, N) \
    V(status_meme) V(event) V(event_flavor) V(card) V(evt007) V(evt_resolve) V(experience) \
    V(a) V(achiev_purify) V(aimage) V(ammo) V(debug_events) V(event_choices) V(event_image) V(event_location) \
    V(evt008) V(evt097) V(flavor_failure) V(flavor_success) V(free_spell) V(funds) V(item_map) \
    V(item_sml_name) V(mystery_trigger) V(passed) V(roll) V(seedcode) V(special_location) V(spell_name) \
    V(spell_type) V(status_coughingblood) V(tab) V(trnsl_cigarettes) V(trnsl_coughingblood) V(trnsl_map) V(x) \
    V(can_click) V(event_look) V(trn_mystery21_evt) \
    F(variable_global_exists) \
    S(pc88_update) S(event_button) S(event_generic) S(event_reason_loss_ext) S(event_reason_loss) \
    S(event_stamina_loss) S(event_stamina_loss_ext) S(event_doom) S(doom_add) S(draw_card) S(event_test) \
    S(event_success) S(event_failure) S(newcard_random) S(newcard_item) S(log) \
    S(new_card) S(newcard_injury) S(audio_play_sound_ext) S(instance_create) \
    E(evt_007_unfinishedpainting_Mouse_53) \
    E(evt_001_gruesomealtar_Mouse_53) E(evt_002_exhausted_Mouse_53) E(evt_004_stonestatues_Mouse_53) \
    E(evt_005_silentstreet_Mouse_53) E(evt_008_metropackage_Mouse_53) E(evt_009_movingcompany_Mouse_53) \
    E(evt_023_friend_Mouse_53) E(evt_031_deadcop_Mouse_53) E(evt_053_missinggirl_Mouse_53) \
    E(evt_063_worldofdarkness_Mouse_53) E(evt_065_maze_Mouse_53) E(evt_101_yatsuhakamura_Mouse_53) \
    E(evt_106_fishheads_Mouse_53) E(evt_107_metrohands_Mouse_53) E(evt_134_lovesickcorner_Mouse_53) \
    E(evt_138_dreamman_Mouse_53) E(evt_021_smokebreak_Mouse_53) E(evt_093_streetvendor_Mouse_53) \
    E(evt_097_pettythief_Mouse_53) E(evt_115_blackcoatraffle_Mouse_53) \
    E(evt_032_strugglingartist_Mouse_53) E(evt_034_visitor_Mouse_53) E(evt_041_mail_Mouse_53) \
    E(evt_061_wiredpreacher_Mouse_53) E(evt_064_donation_Mouse_53) E(evt_084_vendingmachine_Mouse_53) \
    E(evt_096_rainingblood_Mouse_53) E(evt_109_nextmove_Mouse_53) E(evt_145_weirdbathtub_Mouse_53) \
    E(evt_178_mysterymeat_Mouse_53) E(evt_179_cloggeddrain_Mouse_53) E(evt_180_killingtime_Mouse_53)
// clang-format on
