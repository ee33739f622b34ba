// The presses of the forest deck's fifteen events: their tests, outcomes and effects, 057's ending
// and 136's single button until the sweater's rumour is known (the rows of forest_seaside_cards.tsv
// set them up).
#include "game/events_seaside/events_seaside.h"

namespace {

constexpr int32_t kPictures = 93;
// 057's picture after its first press, 110's after a failed charisma test, 090's window frame
// after a failed knowledge test.
constexpr int32_t kStrangeLightsShown = 30, kPetrifiedFailure = 105, kRestingPlaceFailureLook = 30;
// The option labels the presses compare: 057's and 136's first option.
constexpr int32_t kFirstLabel = 2;
// 136's achievement.
constexpr int32_t kSweaterRow = 10, kSweaterColumn = 3;

ZVRValue Record(SZVVar& record, int32_t row) {
    return ZVAt(game_objects::_transl, record)[row];
}

// Until the apartment's television has shown the sweater's rumour, the card has its first option
// alone.
//> if (global.ruduzi_unlock == false) event_choices = 1;
void BloodySweaterSteps(ZVObjectBase* self, ZVObjectBase*) {
    if (!ZVBool(GVAR(ruduzi_unlock))) VAR(event_choices) = 1;
}
const bool kBloodySweaterSteps = EventCardOwnSteps(136, BloodySweaterSteps);
}  // namespace

// FOREST RITUAL: experience for strength; with the ritual robe on, 3 doom less.
void vql_Object_evt_012_forestritual_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_doom, -3);
    }
}

// STRANGE MARKINGS: experience for knowledge; with a light, a spell after the continue button (in
// the trade-show demo, experience instead).
void vql_Object_evt_013_strangemarkings_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1) && TestedOption(self, other, 1, L_resolve)) GVAR(experience) += 5;
    if (OptionPressedIn(self, 2, 2)) {
        if (GVAR(paxdemo) == 0) {
            CALL(event_success, 2, L_spell);
        } else {
            CALL(event_success, 2, L_resolve);
            GVAR(experience) += 10;
        }
    }
}

// CARVINGS: experience for knowledge (one below the stat), or doom; with a camera, more experience.
void vql_Object_evt_020_carvings_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_doom, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 10;
    }
}

// HILLSIDE THICKET: its only button goes on, and costs 2 reason.
void vql_Object_evt_026_hillsidethicket_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 2);
}

// CAMPSITE: money for luck, experience for perception, or a little reason.
void vql_Object_evt_049_campsite_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(funds) += 2;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
}

// TRAPPED DOG: a dog for luck, or stamina; or reason. Its options act under layout 2 only.
void vql_Object_evt_054_trappeddog_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressedIn(self, 1, 2)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_ally_dog);
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
}

// STRANGE LIGHTS: the first press shows what the lights were, the second ends the run.
void vql_Object_evt_057_strangelights_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    if (VAR(event)[1][0] == Record(g_VAR_evt057, kFirstLabel)) {
        CALL(event_success, 1, L_resolve);
        CALL(pc88_update, 0, kPictures, kStrangeLightsShown);
    } else {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::ending_dog);
    }
}

// FOREST WATCHER: experience for luck or doom, experience for strength or stamina; with the park
// ranger, his rifle, and he leaves.
void vql_Object_evt_066_forestwatcher_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(doom_add, 2);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(newcard_item, card_objects::itm_057_huntingrifle);
        WITH(game_objects::o_perk_small) {
            if (VAR(spell_name) == Record(g_VAR_ally08, 0)) ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
    }
}

// SMALL SHRINE: experience for perception, or reason; money for luck, or 5 doom.
void vql_Object_evt_070_smallshrine_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(funds) += 3;
        else
            CALL(doom_add, 5);
    }
}

// RESTING PLACE: a spell for knowledge, or doom under another window frame; a point of stamina;
// with the hermit, 5 doom less.
void vql_Object_evt_090_restingplace_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 1, L_spell);
        } else {
            CALL(event_failure, 1, L_resolve);
            VAR(event_look) = kRestingPlaceFailureLook;
            CALL(event_doom, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss, 1);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_doom, -5);
    }
}

// WHITE SANDS: experience for knowledge, or reason; with a steak knife, stamina back.
void vql_Object_evt_094_whitesands_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, -3);
    }
}

// PETRIFIED FOREST: experience for charisma, or stamina under the stone picture; or reason.
void vql_Object_evt_110_petrifiedforest_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 10;
        } else {
            CALL(pc88_update, 0, kPictures, kPetrifiedFailure);
            CALL(event_stamina_loss_ext, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
}

// HUNTING PARTY: a flashlight for charisma, or stamina and a hasty aid; experience for dexterity,
// or an injury.
void vql_Object_evt_131_huntingparty_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            CALL(newcard_item, card_objects::itm_018_flashlight);
        } else {
            CALL(event_stamina_loss_ext, 2);
            CALL(newcard_status, card_objects::treat_002_hastyaid);
        }
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 8;
        else
            CALL(newcard_random, L_injury);
    }
}

// BLOODY SWEATER: reason; once the rumour is known and with the outdoorsman's perk, experience and
// the sweater's achievement. Its single button is first the option, then the continue button.
void vql_Object_evt_136_bloodysweater_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        if (VAR(event)[1][0] == Record(g_VAR_evt136, kFirstLabel)) {
            CALL(event_success, 1, L_resolve);
            CALL(event_reason_loss_ext, 2);
        } else {
            CALL(event_generic);
        }
    }
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 10;
        if (GVAR(achiev)[kSweaterRow][kSweaterColumn] == L_empty)
            CALL(achievement_unlock, kSweaterRow, kSweaterColumn);
    }
}

// LOST FOREST: experience for knowledge, or doom; with a compass, reason back.
void vql_Object_evt_142_lostforest_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(doom_add, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -2);
    }
}
