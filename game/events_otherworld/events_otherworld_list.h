// Names of the old gods', the global deck's, the otherworld's and the mysteries' own event cards:
// their presses, the otherworld's screen and their own set-up steps. Their Creates are named in the
// generated list of otherworld_global_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_events_otherworld(V, F, S, R, C, E, N) \
    V(LOC_ui) V(button_pressed) V(card) V(characters) V(charisma) V(debug) V(dexterity) V(event) \
    V(event_choices) V(event_flavor) V(event_image) V(event_location) V(event_look) V(event_name) \
    V(evt060) V(evt112) V(experience) V(flavor_failure) V(flavor_success) V(funds) V(hh) V(intro) \
    V(investigating_deck) V(item_emptybottle) V(item_goblet) V(knowledge) V(location) V(map_threat) \
    V(message_draw) V(music_combat) V(music_mystery) V(music_otherworld) V(mystery_trigger) V(passed) \
    V(perception) V(sep) V(sinus) V(spell_name) V(strength) V(trn_mystery14_event) V(trnsl_emptybottle) \
    V(trnsl_goblet) V(volume_ini) V(was_filled) V(xx) V(yy) \
    F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_sound) F(io_clear) \
    F(string_copy) F(string_hash_to_newline) \
    S(audio_play_sound_ext) S(click_load) S(create_glitch) S(doom_add) S(draw_card) S(draw_cardpack) \
    S(draw_script_event_location) S(draw_text_event) S(draw_text_hext) S(draw_text_zur) S(draw_wavy) \
    S(event_button) S(event_doom) S(event_draw_basic) S(event_failure) S(event_generic) S(event_option) \
    S(event_reason_loss) S(event_reason_loss_ext) S(event_stamina_loss) S(event_stamina_loss_ext) \
    S(event_step) S(event_success) S(event_test) S(instance_create) S(newcard_ally_ext) S(newcard_curse) \
    S(newcard_injury) S(newcard_item) S(newcard_random) S(newcard_spell_ext) S(pc88_image_draw) \
    S(scrScript) S(text_init) \
    E(evt_036_hiddencults_Mouse_53) E(evt_098_cultcard_Mouse_53) E(evt_113_badfeeling_Mouse_53) \
    E(evt_114_vitalclue_Mouse_53) E(evt_137_hunted_Mouse_53) E(evt_073_yasugi_Mouse_53) \
    E(evt_078_loanman_Mouse_53) E(evt_182_maskfestival_Mouse_53) E(evt_071_snowwaste_Mouse_53) \
    E(evt_079_bleedingdesert_Mouse_53) E(evt_135_upperkingdom_Mouse_53) E(evt_071_snowwaste_Step_0) \
    E(evt_071_snowwaste_Draw_0) E(evt_071_snowwaste_Destroy_0) E(evt_079_bleedingdesert_Step_0) \
    E(evt_079_bleedingdesert_Draw_0) E(evt_079_bleedingdesert_Destroy_0) E(evt_135_upperkingdom_Step_0) \
    E(evt_135_upperkingdom_Draw_0) E(evt_135_upperkingdom_Destroy_0) \
    E(evt_103_driftingclassroom_Mouse_53) E(evt_103_driftingclassroom_Draw_0) \
    E(evt_058_treacherousreflection_Mouse_53) E(evt_080_desperatesolution_Mouse_53) \
    E(evt_111_agentsofgoizo_Mouse_53) E(evt_059_scorchingsun_Mouse_53) E(evt_112_pillarofflame_Mouse_53) \
    E(evt_126_upcomingexhibition_Mouse_53) E(evt_060_stargazing_Mouse_53) \
    E(evt_118_toweringeyesprophet_Mouse_53) E(evt_075_bitten_Mouse_53) E(evt_076_smallcocoon_Mouse_53) \
    E(evt_127_towardstheperfectforma_Mouse_53) E(evt_128_towardstheperfectformb_Mouse_53) \
    E(evt_129_towardstheperfectformc_Mouse_53) E(evt_130_towardstheperfectformd_Mouse_53) \
    E(evt_147_irresistibleclouds_Mouse_53) E(evt_148_peopleunderthewaves_Mouse_53) \
    E(evt_149_breakthegaze_Mouse_53) E(evt_176_thetrumpetsofshiokawa_Mouse_53) \
    E(evt_177_cheerleadingroutine_Mouse_53) E(evt_181_baddreams_Mouse_53) \
    E(evt_183_crumblingreality_Mouse_53) E(evt_q11_workshed_Mouse_53) E(evt_q17_train_Mouse_53) \
    E(evt_q17_pathtothevillage_Mouse_53) E(evt_xxx_killerone_Mouse_53) E(evt_xxx_killertwo_Mouse_53) \
    E(evt_xxx_killerthree_Mouse_53)
// clang-format on
