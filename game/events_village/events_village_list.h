// Names of the village and mansion decks' and the lighthouse climb's event cards: their presses, and
// the steps, drawing and own set-up of the cards with a scene of their own. Their Creates are named
// in the generated list of village_mansion_lighthouse_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_events_village(V, F, S, R, C, E, N) \
    V(achiev_purify) V(alfa) V(amp_mix) V(bb) V(card) V(charisma) V(dexterity) V(doom) V(event) \
    V(event_choices) V(event_flavor) V(event_image) V(event_look) V(evt025) V(evt046) V(evt116) V(evt117) \
    V(evt121) V(evt122) V(evt124) V(experience) V(flavor_failure) V(flavor_success) V(freq) V(funds) V(hh) \
    V(image_index) V(item_map) V(knowledge) V(language) V(lighthouse_enemy) V(lighthouse_mystery) \
    V(mouse_x) V(mouse_y) V(music_mystery) V(my_font) V(passed) V(paxdemo) V(sinus) V(spell_name) V(spook) \
    V(spook_big) V(spook_timer) V(spook_xx) V(spook_y) V(status_hunger) V(strength) V(temp_deck) \
    V(trnsl_longpigsteak) V(trnsl_winebottle) V(volume_ini) V(xx) V(yy) \
    F(audio_sound_gain) F(audio_sound_pitch) F(ds_list_add) F(ds_list_create) F(ds_list_destroy) \
    F(ds_list_find_value) F(ds_list_shuffle) \
    E(evt_003_weirdfuneral_Mouse_53) E(evt_010_appointment_Mouse_53) E(evt_011_illusionshattered_Mouse_53) \
    E(evt_011_illusionshattered_Step_0) E(evt_011_illusionshattered_Draw_0) \
    E(evt_014_curiousbookstore_Mouse_53) E(evt_025_floods_Mouse_53) E(evt_033_hilltopshrine_Mouse_53) \
    E(evt_046_lavishdinner_Mouse_53) E(evt_055_shimokage_Mouse_53) E(evt_069_itadakimasu_Mouse_53) \
    E(evt_074_maskedfigures_Mouse_53) E(evt_088_welcometothericefield_Mouse_53) \
    E(evt_091_amateurpriest_Mouse_53) E(evt_144_behindyou_Mouse_53) E(evt_175_echoesofthepast_Mouse_53) \
    E(evt_017_cadavertheater_Mouse_53) E(evt_018_coldtrail_Mouse_53) E(evt_024_cursedgrimoire_Mouse_53) \
    E(evt_037_towerwindow_Mouse_53) E(evt_038_bath_Mouse_53) E(evt_043_eyesinthedark_Mouse_53) \
    E(evt_048_readingroom_Mouse_53) E(evt_051_reflection_Mouse_53) E(evt_119_seamstressstory_Step_0) \
    E(evt_119_seamstressstory_Mouse_53) E(evt_119_seamstressstory_Draw_0) \
    E(evt_120_stonepillars_Mouse_53) E(evt_121_redinn_Mouse_53) E(evt_143_lostmansion_Mouse_53) \
    E(evt_116_trialofbloodknives_Mouse_53) E(evt_117_trialofbloodacid_Mouse_53) \
    E(evt_122_conspirantdeliquentgirl_Mouse_53) E(evt_123_veilofdarkness_Mouse_53) \
    E(evt_124_trialofbloodelectricity_Mouse_53) E(evt_125_garbledmemories_Mouse_53) \
    E(evt_146_wallofphotosyou_Mouse_53)
// clang-format on
