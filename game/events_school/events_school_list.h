// Names of the school and hospital decks' event cards: their presses, and the steps, alarms,
// drawing and own set-up of the cards with a scene of their own. Their Creates are named in the
// generated list of school_hospital_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_events_school(V, F, S, R, C, E, N) \
    V(achiev_purify) V(aimage) V(alfa) V(amp_mix) V(angle) V(bb) V(characters) V(death) V(doom) \
    V(ending_ufo) V(event) V(event_choices) V(event_flavor) V(event_image) V(event_look) V(event_name) \
    V(evt044) V(evt099) V(evt102) V(experience) V(flavor_success) V(free_heal) V(freq) V(funds) V(hh) \
    V(luck) V(map_threat) V(message_draw) V(music_mystery) \
    V(my_font) V(newvalign) V(progres) V(roll) V(sanity) V(sinus) V(spell_name) V(temp_destroyed) \
    V(text_up) V(time_hour) V(trig) V(trigger) V(trnsl_emptybottle) V(trnsl_tinykey) V(volume_ini) \
    V(xx) V(yy) V(mouse_x) V(mouse_y) V(image_index) \
    F(audio_sound_gain) F(audio_sound_pitch) F(draw_text) F(io_clear) F(merge_color) F(string_copy) \
    F(string_hash_to_newline) \
    E(evt_006_oldnewspapers_Mouse_53) E(evt_015_paranoidpatient_Mouse_53) \
    E(evt_016_schoolbathroom_Mouse_53) E(evt_022_psychward_Mouse_53) E(evt_027_blacksludge_Mouse_53) \
    E(evt_028_trophycase_Mouse_53) E(evt_029_noneuclidan_Mouse_53) E(evt_029_noneuclidan_Step_0) \
    E(evt_029_noneuclidan_Draw_0) E(evt_030_computerroom_Mouse_53) E(evt_044_elevatorride_Mouse_53) \
    E(evt_045_schoolkitchen_Mouse_53) E(evt_050_mortuaryblues_Mouse_53) \
    E(evt_056_emptycorridororisit_Mouse_53) E(evt_062_artclass_Mouse_53) E(evt_067_therapy_Mouse_53) \
    E(evt_068_pool_Mouse_53) E(evt_072_halfopen_Mouse_53) E(evt_077_arttherapy_Mouse_53) \
    E(evt_081_smog_Mouse_53) E(evt_081_smog_Alarm_2) E(evt_082_anatomyclass_Mouse_53) \
    E(evt_082_anatomyclass_Alarm_2) E(evt_083_therewasahole_Mouse_53) E(evt_085_sculptures_Mouse_53) \
    E(evt_086_parkguest_Step_0) E(evt_086_parkguest_Draw_0) E(evt_086_parkguest_Mouse_4) \
    E(evt_086_parkguest_Alarm_11) E(evt_092_stubbornreceptionist_Mouse_53) \
    E(evt_099_substituteteacher_Step_0) E(evt_099_substituteteacher_Mouse_53) \
    E(evt_099_substituteteacher_Draw_0) E(evt_100_sleepingnurse_Mouse_53) \
    E(evt_102_deadmansfloat_Mouse_53) E(evt_102_deadmansfloat_Draw_0) E(evt_104_gymdoll_Mouse_53) \
    E(evt_108_sunsetbreak_Mouse_53) E(evt_133_blooddrive_Mouse_53) E(evt_139_finalbase_Mouse_53) \
    E(evt_140_casted_Mouse_53)
// clang-format on
