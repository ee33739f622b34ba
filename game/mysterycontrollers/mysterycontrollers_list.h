// Names of the mystery controllers and map cards: the location card draw.
#pragma once

// clang-format off
#define ZV_LIST_mysterycontrollers(V, F, S, R, C, E, N) \
    V(downtown_deck) V(currentcard_downtown) V(maxcard_downtown) V(downtown_deck_enemies) \
    V(currentcard_downtown_enemies) V(maxcard_downtown_enemies) V(howoften_downtown_enemies) \
    V(school_deck) V(currentcard_school) V(maxcard_school) V(school_deck_enemies) \
    V(currentcard_school_enemies) V(maxcard_school_enemies) V(howoften_school_enemies) \
    V(hospital_deck) V(currentcard_hospital) V(maxcard_hospital) V(hospital_deck_enemies) \
    V(currentcard_hospital_enemies) V(maxcard_hospital_enemies) V(howoften_hospital_enemies) \
    V(seaside_deck) V(currentcard_seaside) V(maxcard_seaside) V(seaside_deck_enemies) \
    V(currentcard_seaside_enemies) V(maxcard_seaside_enemies) V(howoften_seaside_enemies) \
    V(forest_deck) V(currentcard_forest) V(maxcard_forest) V(forest_deck_enemies) \
    V(currentcard_forest_enemies) V(maxcard_forest_enemies) V(howoften_forest_enemies) \
    V(manor_deck) V(currentcard_manor) V(maxcard_manor) V(manor_deck_enemies) \
    V(currentcard_manor_enemies) V(maxcard_manor_enemies) V(howoften_manor_enemies) V(village_deck) \
    V(currentcard_village) V(maxcard_village) V(village_deck_enemies) \
    V(currentcard_village_enemies) V(maxcard_village_enemies) V(howoften_village_enemies) \
    V(apartments_deck) V(currentcard_apartments) V(maxcard_apartments) V(apartments_deck_enemies) \
    V(currentcard_apartments_enemies) V(maxcard_apartments_enemies) V(howoften_apartments_enemies) \
    V(lighthouse_deck) V(currentcard_lighthouse) V(maxcard_lighthouse) V(otherworld_deck) \
    V(currentcard_otherworld) V(maxcard_otherworld) V(special_morbidschool) \
    V(special_killerencounter) V(special_lockedapartment) V(currentcard_special) V(maxcard_special) \
    V(special_location) V(enemies_howoften) V(additional_card) V(a) V(aa) V(ddeck) V(my_card) \
    V(deck) V(death) V(ii) V(hh) V(sanity) V(body) V(doom) V(time_hour) V(mystery_location) \
    V(mystery_timer) V(townstatus_heart) V(mystery_trigger) V(location) V(endless_mode) \
    V(debug_extra) V(event_teraz) V(event_max) V(endscreen) V(debug) \
    F(ds_list_shuffle) F(ds_list_find_value) F(is_string) F(string) F(io_clear) \
    V(howoften_otherworld_enemies) V(currentcard_otherworld_enemies) V(maxcard_otherworld_enemies) \
    V(otherworld_deck_enemies) V(investigation) \
    S(draw_card) S(draw_card_otherworld) S(draw_card_inv) S(draw_card_inv_ext)
// clang-format on
