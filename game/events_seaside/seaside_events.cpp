// The presses of the seaside deck's thirteen events: their tests, outcomes and effects; the
// one-press cards' effects follow their continue (the rows of forest_seaside_cards.tsv set them up).
#include "game/events_seaside/events_seaside.h"

// AIR FORCE: its only button goes on, for 4 doom and reason back (the school's threat).
void vql_Object_evt_019_airforce_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_doom, 4);
    CALL(event_reason_loss_ext, -2);
}

// ICE UP: experience for strength, or stamina; with the arcane grasp, much experience for doom.
void vql_Object_evt_035_iceup_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 20;
        CALL(doom_add, 2);
    }
}

// INVISIBLE WATCHER: its only button goes on, and costs 2 reason.
void vql_Object_evt_039_invisiblewatcher_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 2);
}

// LIGHTHOUSE RUMOR: its only button goes on, a step towards the lighthouse's ending, a point of
// stamina.
void vql_Object_evt_040_lighthouserumor_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    GVAR(ending_ufo) += 1;
    CALL(event_stamina_loss, 1);
}

// FACE IN THE WINDOW: its only button goes on, for 2 doom.
void vql_Object_evt_042_faceinthewindow_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(doom_add, 2);
}

// CITY DOCKS: money and experience for strength (a little money on a failure), an ally for
// charisma or doom, or reason back.
void vql_Object_evt_047_citydocks_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 5;
            GVAR(funds) += 2;
        } else {
            GVAR(funds) += 1;
        }
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            CALL(script_newally);
        else
            CALL(doom_add, 2);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, -2);
    }
}

// OLD FISHERMEN: experience for charisma at a point of reason, or stamina; a coin for experience,
// or, without one, doom.
void vql_Object_evt_052_oldfishermen_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 5;
            CALL(event_reason_loss_ext, 1);
        } else {
            CALL(event_stamina_loss_ext, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        if (GVAR(funds) > 0) {
            CALL(event_success, 2, L_resolve);
            GVAR(experience) += 5;
            GVAR(funds) -= 1;
        } else {
            CALL(event_failure, 2, L_resolve);
            CALL(event_doom, 2);
        }
    }
}

// ELDRITCH STATUETTE: the statuette home; experience for strength, or a curse. The second option
// is drawn marked but acts all the same.
void vql_Object_evt_087_eldritchstatuette_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(house_statue) += 1;
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(newcard_random, L_curse);
    }
}

// WAVES: its only button goes on, and gives a point of reason back.
void vql_Object_evt_089_waves_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, -1);
}

// CLIFFSIDE RITUAL: the ritual dagger for charisma, or reason; reason for 2 doom less; with fast
// hands, 5 doom less.
void vql_Object_evt_095_cliffsideritual_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_item, card_objects::itm_029_ritualdagger);
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 2);
        CALL(event_doom, -2);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_doom, -5);
    }
}

// CRAB FEAST: experience for dexterity, or stamina; or a point of reason.
void vql_Object_evt_105_crabfeast_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
}

// CRIME SCENE: experience for luck, or reason; experience for perception, or a point of stamina.
void vql_Object_evt_132_crimescene_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_stamina_loss_ext, 1);
    }
}

// OLD NEWSPAPERS: experience for strength, or reason and stamina; stamina; with core strength,
// stamina back.
void vql_Object_evt_141_dailycatch_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 10;
        } else {
            CALL(event_reason_loss_ext, 1);
            CALL(event_stamina_loss_ext, 1);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_stamina_loss_ext, -2);
    }
}
