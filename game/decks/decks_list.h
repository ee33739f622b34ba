// Names of the decks: the run's event, enemy, old-god and typed card decks with their deal
// positions, and the merge of custom lists into a deck.
#pragma once

// clang-format off
#define ZV_LIST_decks(V, F, S, R, C, E, N) \
    V(achiev) V(additional_pack) V(allitems_deck) V(apartments_deck) V(apartments_deck_enemies) \
    V(athyola_deck) V(atorasu_deck) V(book_deck) V(char_portrait) V(cookbook_deck) \
    V(currentcard_apartments) V(currentcard_apartments_enemies) V(currentcard_athyola) \
    V(currentcard_atorasu) V(currentcard_downtown) V(currentcard_downtown_enemies) \
    V(currentcard_forest) V(currentcard_forest_enemies) V(currentcard_global) V(currentcard_goizu) \
    V(currentcard_herald) V(currentcard_hospital) V(currentcard_hospital_enemies) \
    V(currentcard_ithotu) V(currentcard_kturufu) V(currentcard_lighthouse) V(currentcard_manor) \
    V(currentcard_manor_enemies) V(currentcard_otherworld) V(currentcard_otherworld_enemies) \
    V(currentcard_school) V(currentcard_school_enemies) V(currentcard_seaside) \
    V(currentcard_seaside_enemies) V(currentcard_special) V(currentcard_village) \
    V(currentcard_village_enemies) V(currentcard_ygothaeg) V(currentcard_zhectast) V(curses_deck) \
    V(curses_mutation_deck) V(difficulty) V(downtown_deck) V(downtown_deck_enemies) \
    V(enemies_howoften) V(forest_deck) V(forest_deck_enemies) V(global_deck) V(goizu_deck) \
    V(herald_deck) V(hospital_deck) V(hospital_deck_enemies) V(howoften_apartments_enemies) \
    V(howoften_downtown_enemies) V(howoften_forest_enemies) V(howoften_hospital_enemies) \
    V(howoften_manor_enemies) V(howoften_otherworld_enemies) V(howoften_school_enemies) \
    V(howoften_seaside_enemies) V(howoften_village_enemies) V(i) V(injuries_deck) V(ithotu_deck) \
    V(justmods) V(kturufu_deck) V(lighthouse_deck) V(magicitem_deck) V(manor_deck) \
    V(manor_deck_enemies) V(mask_deck) V(maxcard_apartments) V(maxcard_apartments_enemies) \
    V(maxcard_athyola) V(maxcard_atorasu) V(maxcard_downtown) V(maxcard_downtown_enemies) \
    V(maxcard_forest) V(maxcard_forest_enemies) V(maxcard_global) V(maxcard_goizu) \
    V(maxcard_herald) V(maxcard_hospital) V(maxcard_hospital_enemies) V(maxcard_ithotu) \
    V(maxcard_kturufu) V(maxcard_lighthouse) V(maxcard_manor) V(maxcard_manor_enemies) \
    V(maxcard_otherworld) V(maxcard_otherworld_enemies) V(maxcard_school) \
    V(maxcard_school_enemies) V(maxcard_seaside) V(maxcard_seaside_enemies) V(maxcard_special) \
    V(maxcard_village) V(maxcard_village_enemies) V(maxcard_ygothaeg) V(maxcard_zhectast) \
    V(nastyinjuries_deck) V(otherworld_deck) V(otherworld_deck_enemies) V(paxdemo) \
    V(pooritem_deck) V(ring_deck) V(school_deck) V(school_deck_enemies) V(searchroom_deck) \
    V(seaside_deck) V(seaside_deck_enemies) V(special_killerencounter) V(special_lockedapartment) \
    V(special_morbidschool) V(spell_deck) V(tebrakol) V(treatment_deck) V(village_deck) \
    V(village_deck_enemies) V(ygothaeg_deck) V(zhectast_deck) \
    F(ds_list_create) F(ds_list_add) F(ds_list_size) F(ds_list_find_value) F(ds_list_shuffle) \
    S(roguelite_deck) S(deck_compile_event) S(roguelite_minordecks) \
    V(temp_choice) V(temp_event) V(dec_misc) V(aa) V(event_name) V(chosen_god) \
    S(script_drawcardencounter) S(drawcard_doomending) \
    V(deck) V(additional_card) V(special_additional) V(card_roll) V(death) V(a) V(my_card) V(investigating_deck) \
    V(item_tinykey) V(item_goblet) V(status_meme) V(sanity) V(visited_priest) V(funds) V(ending_ufo) V(debug) \
    V(cigarettes) F(is_string) F(show_message) F(string) S(deck_additional_cards) \
    V(run_lists) V(run_list_holders) V(id) F(ds_list_destroy) F(ds_list_delete) F(variable_global_exists)
// clang-format on
