// Names of the investigator roster and the outfit check. The roster's variables are named in its
// generated list.
#pragma once

// clang-format off
#define ZV_LIST_characters(V, F, S, R, C, E, N) \
    S(script_newcharacter) S(unlockables_check) S(achievement_unlock) \
    V(isCharacter_custom) V(item_acc_name) V(item_sml_name) V(achiev) V(trnsl_karukosamask) \
    V(trnsl_ritualrobe)
// clang-format on
