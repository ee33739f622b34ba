// Names of the downtown and apartment decks' event cards: their presses and own set-up steps. Their
// Creates are named in the generated list of downtown_apartment_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_events_downtown(V, F, S, R, C, E, N) \
    V(status_meme) V(event) V(event_flavor) V(card) V(evt007) V(evt_resolve) V(experience) \
    S(pc88_update) S(event_button) S(event_generic) S(event_reason_loss_ext) \
    E(evt_007_unfinishedpainting_Mouse_53)
// clang-format on
