// The presses of the school events 030, 062, 072, 083, 085, 092 and 139: their tests, outcomes
// and effects, the otherworld journey of 072, the book, mask and spell of 083 and 085, and the
// headless student's fight of 085 (the rows of school_hospital_cards.tsv set them up).
#include "game/events_school/events_school.h"

namespace {
ZVLiteral L_mask("mask");

constexpr int32_t kPictures = 93;
constexpr int32_t kCombatLabel = 3;
}  // namespace

// COMPUTER ROOM: knowledge lowers doom, or costs reason and shows the failure's picture; the story
// option costs stamina.
void vql_Object_evt_030_computerroom_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            CALL(doom_add, -2);
        } else {
            CALL(pc88_update, 0, kPictures, 58);
            CALL(event_reason_loss_ext, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 2);
    }
}

// ART CLASS: stamina, or, with art knowledge, a coin.
void vql_Object_evt_062_artclass_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(funds) += 1;
    }
}

// HALF OPEN: through the door to the otherworld, for nothing; or stamina.
void vql_Object_evt_072_halfopen_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) CALL(event_success, 1, L_otherworld);
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 2);
    }
}

// THERE WAS A HOLE HERE: reason for experience; a book; or a spell after the next card, for
// stamina and reason.
void vql_Object_evt_083_therewasahole_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, 4);
        GVAR(experience) += 20;
        CALL(pc88_update, 0, kPictures, 115);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(newcard_random, L_book);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_spell);
        CALL(event_stamina_loss_ext, 2);
        CALL(event_reason_loss_ext, 2);
    }
}

// SCULPTURES: the headless student's fight, which the continue button starts; or a mask.
void vql_Object_evt_085_sculptures_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        if (ContinueLabelIs(self, kCombatLabel)) {
            FUNC(io_clear);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::nenm_005_headlessstudent);
        } else {
            CALL(event_generic);
        }
    }
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, ContinueLabel(kCombatLabel));
        CALL(pc88_update, 0, kPictures, 119);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(newcard_random, L_mask);
    }
}

// STUBBORN RECEPTIONIST (downtown's threat): charisma for experience, or doom; with Kazumi, more
// experience.
void vql_Object_evt_092_stubbornreceptionist_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_doom, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 20;
    }
}

// FINAL BASE: perception lowers doom, or costs reason; with looting, two coins.
void vql_Object_evt_139_finalbase_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_doom, -2);
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(funds) += 2;
    }
}
