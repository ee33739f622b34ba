// The global deck's event cards, which may stand in for any place's card, and the two special
// cards of a low REASON and of empty pockets (the rows of otherworld_global_cards.tsv set them up).
#include "game/events_otherworld/events_otherworld.h"

// HIDDEN CULTS: a curse.
void vql_Object_evt_036_hiddencults_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(newcard_random, L_curse);
}

// CULT OF THE FORGOTTEN: the card closes itself, then 2 stamina with no threat penalty.
void vql_Object_evt_098_cultcard_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(draw_card, 0);
    CALL(event_stamina_loss, 2);
}

// BAD FEELING: the threat of the place where it was drawn rises.
void vql_Object_evt_113_badfeeling_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    GVAR(map_threat)[GVAR(investigating_deck)] += 1;
}

// VITAL CLUE: doom.
void vql_Object_evt_114_vitalclue_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(doom_add, 4);
}

// HUNTED: doom.
void vql_Object_evt_137_hunted_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(doom_add, 2);
}

// YASUGI: reason back, for stamina or for doom.
void vql_Object_evt_073_yasugi_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, -3);
        CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -3);
        CALL(doom_add, 2);
    }
}

// THE LOAN MAN: 2 money on every option, for stamina, reason or doom.
void vql_Object_evt_078_loanman_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    for (int32_t i = 1; i <= 3; ++i) {
        if (!OptionPressed(self, i)) continue;
        CALL(event_success, i, L_resolve);
        GVAR(funds) += 2;
        if (i == 1) CALL(event_stamina_loss_ext, 3);
        if (i == 2) CALL(event_reason_loss_ext, 3);
        if (i == 3) CALL(doom_add, 5);
        break;
    }
}

// MASK FESTIVAL: 2 money, with no floor; or stamina; or reason.
void vql_Object_evt_182_maskfestival_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(funds) -= 2;
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, 2);
    }
}
