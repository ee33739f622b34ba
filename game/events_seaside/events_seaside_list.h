// Names of the forest and seaside decks' event cards: their presses. Their Creates are named in the
// generated list of forest_seaside_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_events_seaside(V, F, S, R, C, E, N) \
    V(achiev) V(ally08) V(button_pressed) V(doom) V(ending_ufo) V(event) V(event_choices) V(event_look) \
    V(evt057) V(evt136) V(experience) V(funds) V(house_statue) V(passed) V(paxdemo) V(ruduzi_unlock) \
    V(spell_name) \
    E(evt_012_forestritual_Mouse_53) E(evt_013_strangemarkings_Mouse_53) E(evt_020_carvings_Mouse_53) \
    E(evt_026_hillsidethicket_Mouse_53) E(evt_049_campsite_Mouse_53) E(evt_054_trappeddog_Mouse_53) \
    E(evt_057_strangelights_Mouse_53) E(evt_066_forestwatcher_Mouse_53) E(evt_070_smallshrine_Mouse_53) \
    E(evt_090_restingplace_Mouse_53) E(evt_094_whitesands_Mouse_53) E(evt_110_petrifiedforest_Mouse_53) \
    E(evt_131_huntingparty_Mouse_53) E(evt_136_bloodysweater_Mouse_53) E(evt_142_lostforest_Mouse_53) \
    E(evt_019_airforce_Mouse_53) E(evt_035_iceup_Mouse_53) E(evt_039_invisiblewatcher_Mouse_53) \
    E(evt_040_lighthouserumor_Mouse_53) E(evt_042_faceinthewindow_Mouse_53) E(evt_047_citydocks_Mouse_53) \
    E(evt_052_oldfishermen_Mouse_53) E(evt_087_eldritchstatuette_Mouse_53) E(evt_089_waves_Mouse_53) \
    E(evt_095_cliffsideritual_Mouse_53) E(evt_105_crabfeast_Mouse_53) E(evt_132_crimescene_Mouse_53) \
    E(evt_141_dailycatch_Mouse_53)
// clang-format on
