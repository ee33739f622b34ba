// The presses of the hospital deck's ten events: their tests, outcomes and effects (the rows of
// school_hospital_cards.tsv set them up).
#include "game/events_school/events_school.h"

namespace {

constexpr int32_t kPictures = 93;
constexpr int32_t kHospital = 3, kHighestThreat = 3;
constexpr int32_t kCombatLabel = 3;
}  // namespace

// PARANOID PATIENT: charm the patient for an ally, or, with paranoia, an ally for 2 doom.
void vql_Object_evt_015_paranoidpatient_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(script_newally);
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(script_newally);
        CALL(event_doom, 2);
    }
}

// PSYCH WARD: no test; 4 doom, or, with arcane grasp, 2 doom less.
void vql_Object_evt_022_psychward_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(new_card);
        CALL(event_success, 1, L_resolve);
        CALL(doom_add, 4);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, -2);
    }
}

// ELEVATOR RIDE: one button; its first press rolls afresh against the investigator's luck as it is
// then, without the test's rules; the relabelled button continues.
void vql_Object_evt_044_elevatorride_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (!ContinuePressed(self)) return;
    if (VAR(event)[1][0] != ZVAt(game_objects::_transl, g_VAR_evt044)[4]) {
        CALL(event_generic);
        return;
    }
    CALL(new_card);
    if (VAR(roll) <= GVAR(luck)) {
        CALL(event_success, 1, L_resolve);
        CALL(pc88_update, 0, kPictures, 72);
    } else {
        CALL(event_failure, 1, L_resolve);
        CALL(pc88_update, 0, kPictures, 62);
        CALL(event_reason_loss_ext, 3);
        GVAR(time_hour) += 2;
    }
}

// MORTUARY BLUES: reason for charisma, the sewing kit for perception, or Jane Doe's fight, which
// the card starts from its continue button.
void vql_Object_evt_050_mortuaryblues_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        if (ContinueLabelIs(self, kCombatLabel)) {
            FUNC(io_clear);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::nenm_032_janedoe);
        }
        CALL(event_generic);
    }
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_reason_loss_ext, -2);
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            CALL(newcard_item, card_objects::itm_006_sewingkit);
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 3)) CALL(event_success, 3, L_combat);
}

// THERAPY: a free cure for luck, or an injury.
void vql_Object_evt_067_therapy_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(free_heal) = 1;
        } else {
            CALL(newcard_random, L_injury);
            CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
        }
    }
    if (OptionPressed(self, 2)) CALL(event_success, 2, L_resolve);
}

// ART THERAPY: its only button goes on, and costs 2 reason.
void vql_Object_evt_077_arttherapy_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        CALL(event_generic);
        CALL(event_reason_loss_ext, 2);
    }
}

// SLEEPING NURSE: each option on a fresh roll; the second and third move the hospital's threat.
void vql_Object_evt_100_sleepingnurse_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(new_card);
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_reason_loss_ext, 1);
    }
    if (OptionPressed(self, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 2);
        if (GVAR(map_threat)[kHospital] > 0) GVAR(map_threat)[kHospital] -= 1;
    }
    if (OptionPressed(self, 3)) {
        CALL(new_card);
        CALL(event_success, 3, L_resolve);
        GVAR(experience) += 10;
        if (GVAR(map_threat)[kHospital] < kHighestThreat) GVAR(map_threat)[kHospital] += 1;
    }
    if (OptionPressedIn(self, 4, 8)) {
        CALL(new_card);
        CALL(event_success, 4, L_resolve);
        GVAR(experience) += 10;
    }
}

// SUNSET BREAK: experience for reason, or a little reason back.
void vql_Object_evt_108_sunsetbreak_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(experience) += 10;
        CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -1);
    }
}

// CRIME SCENE: stamina and 3 doom less for luck, more stamina on a failure; or reason.
void vql_Object_evt_133_blooddrive_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            CALL(event_stamina_loss_ext, 2);
            CALL(doom_add, -3);
        } else {
            CALL(event_stamina_loss_ext, 3);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
}

// CASTED: experience for dexterity; with the anatomy class, 2 doom off straight.
void vql_Object_evt_140_casted_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(doom) -= 2;
    }
}
