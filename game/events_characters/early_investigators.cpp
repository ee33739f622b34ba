// The presses of the first investigators' cards: Vezad's, Zazi's, Dava's, Vedid's and Duvo's (the
// rows of investigator_cards.tsv set them up), and the summertime's outfit.
#include "game/events_characters/events_characters.h"

namespace {
// 157's continue label after its first option, which opens the fight.
constexpr int32_t kCombatLabel = 3;

//> o_newgod.char_outfit = false;
void SummertimeSteps(ZVObjectBase*, ZVObjectBase*) {
    ZVAt(game_objects::o_newgod, g_VAR_char_outfit) = false;
}
const bool kSummertimeSteps = EventCardOwnSteps(162, SummertimeSteps);
}  // namespace

// GHOSTLY AID: library notes for luck, or stamina; or 2 doom less.
void vql_Object_evt_150_ghostylaid_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_item, card_objects::itm_015_librarynotes);
        else
            CALL(event_stamina_loss, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, -2);
    }
}

// TAKING ITS TOLL: reason back for charisma, or doom; or a point of reason.
void vql_Object_evt_151_takingitstoll_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_reason_loss, -3);
        else
            CALL(doom_add, 3);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss, 1);
    }
}

// IN REMEMBRANCE: a holy candle for knowledge, or an injury; or reason, stamina and a curse.
void vql_Object_evt_152_inremembrance_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_item, card_objects::itm_012_holycandle);
        else
            CALL(newcard_random, L_injury);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss, 2);
        CALL(event_stamina_loss, 2);
        CALL(newcard_random, L_curse);
    }
}

// DISTANCE: let it be; or, for luck, Aiko's friend.
void vql_Object_evt_153_distance_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) CALL(event_success, 1, L_resolve);
    if (OptionPressed(self, 2) && TestedOption(self, other, 2, L_resolve))
        CALL(newcard_ally_ext, game_objects::fol_026_aikosfriend);
}

// WORKOUT ROUTINE: reason for stamina; or experience for charisma.
void vql_Object_evt_154_workoutroutine_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss, -2);
        CALL(event_stamina_loss, 1);
    }
    if (OptionPressed(self, 2) && TestedOption(self, other, 2, L_resolve)) GVAR(experience) += 10;
}

// MIDNIGHT DRIVER: its only button gives experience for reason and closes the event itself.
void vql_Object_evt_155_midnightdriver_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    GVAR(experience) += 5;
    CALL(event_reason_loss_ext, 1);
    CALL(draw_card, 0);
}

// CATCHING UP: a point of reason; or a semi-automatic for strength, or stamina.
void vql_Object_evt_156_catchingup_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            CALL(newcard_item, card_objects::itm_134_semiauto);
        else
            CALL(event_stamina_loss_ext, 3);
    }
}

// DEJA VU: the white death's fight after the continue button; or reason and stamina.
//> if (event_choices == 1 && button_pressed == 1) {
//>     event_generic();
//>     if (event[1][0] == _transl.evt_resolve[3]) { io_clear(); instance_destroy(); instance_create(0, 0, 501); }
//> }
void vql_Object_evt_157_dejavu_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        CALL(event_generic);
        if (ContinueLabelIs(self, kCombatLabel)) {
            FUNC(io_clear);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::nenm_076_whitedeath);
        }
    }
    if (OptionPressed(self, 1)) CALL(event_success, 1, L_combat);
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 2);
        CALL(event_stamina_loss_ext, 2);
    }
}

// WEIGHING THE EVIDENCE: experience for knowledge, perception or charisma, more for each; or
// stamina, doom or paranoia.
void vql_Object_evt_158_weighingtheevidence_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 7;
        else
            CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 15;
        else
            CALL(doom_add, 3);
    }
    if (OptionPressed(self, 3)) {
        if (TestedOption(self, other, 3, L_resolve))
            GVAR(experience) += 25;
        else
            CALL(newcard_curse, card_objects::stat_018_paranoia);
    }
}

// A FEW QUESTIONS: a pocket knife for strength, or doom; experience for charisma.
void vql_Object_evt_159_afewquestions_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_item, card_objects::itm_053_pocketknife);
        else
            CALL(doom_add, 2);
    }
    if (OptionPressed(self, 2) && TestedOption(self, other, 2, L_resolve)) GVAR(experience) += 5;
}

// MEDICAL TRIAL: a little experience; or, for knowledge, a lump of flesh at a cost in reason, or
// reason back.
void vql_Object_evt_160_medicaltrial_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(experience) += 3;
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve)) {
            CALL(event_reason_loss_ext, 2);
            CALL(newcard_item, card_objects::itm_026_lumpofflesh);
        } else {
            CALL(event_reason_loss_ext, -2);
        }
    }
}

// LIFE OR LIMB: experience and reason back for dexterity, or reason; reason back for doom; with a
// grimoire, much reason back.
void vql_Object_evt_161_lifeorlimb_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 10;
            CALL(event_reason_loss_ext, -2);
        } else {
            CALL(event_reason_loss_ext, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 5);
        CALL(event_reason_loss_ext, -2);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, -5);
    }
}

// SUMMERTIME: its one button gives reason back for doom, then continues (the outfit back on).
void vql_Object_evt_162_summertime_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    if (ContinueLabelIs(self, 0)) {
        CALL(event_generic);
        return;
    }
    CALL(event_success, 1, L_resolve);
    CALL(event_reason_loss_ext, -2);
    CALL(doom_add, 4);
}
