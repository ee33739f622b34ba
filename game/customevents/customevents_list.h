// Names of custom event loading: the custom event reader, the rescan of the custom folder and the
// mods tab's row details.
#pragma once

// clang-format off
#define ZV_LIST_customevents(V, F, S, R, C, E, N) \
    V(q) V(custom_fanevent) V(custom_event) V(event_name) V(event_flavor) V(event_location) \
    V(event_image) V(has_image) V(sound_added) V(event_choices) V(allow_require) V(allowA) \
    V(allowB) V(allowC) V(testa) V(testb) V(testc) V(flavor_success) V(flavor_failure) V(active) \
    V(mod_folder) V(working_directory) V(strength) V(dexterity) V(perception) V(knowledge) \
    V(charisma) V(luck) V(spell_name) V(id) V(dir) V(shown) \
    F(string) F(file_exists) F(audio_create_stream) F(directory_exists) \
    S(customevent_init) S(modevent_quickinit) S(scriptmod_display) \
    S(event_status_ini) S(event_threat_ini) S(event_init) S(event_button) \
    N(file_ini_open) N(file_ini_create) N(file_ini_destroy) N(file_ini_read_string) N(file_ini_read_real)
// clang-format on
