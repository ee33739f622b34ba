// The presses of the mansion deck's events but 119 (seamstress_story.cpp): their tests, outcomes and
// effects; the tower window's ways into the otherworld, the grimoire's options each on a die drawn
// anew, the inn's single button that tests and then continues (the rows of
// village_mansion_lighthouse_cards.tsv set them up).
#include "game/events_village/events_village.h"

namespace {
ZVLiteral L_searchroom("searchroom");

// The red inn's option label, which its first press compares.
constexpr int32_t kRedInnLabel = 2;
}  // namespace

// CADAVER THEATER: its only button goes on, and costs 2 reason.
void vql_Object_evt_017_cadavertheater_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 2);
}

// COLD TRAIL: experience for dexterity (one below the stat), or doom; a found item.
void vql_Object_evt_018_coldtrail_Mouse_53(ZV_EVENT_PARAMS) {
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
        CALL(newcard_random, L_searchroom);
    }
}

// CURSED GRIMOIRE: experience for knowledge, or doom and a curse; 3 doom less; an injury and a
// book. Each option re-deals the card first, so the test rolls at the press.
void vql_Object_evt_024_cursedgrimoire_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(new_card);
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 10;
        } else {
            CALL(doom_add, 2);
            CALL(newcard_random, L_curse);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, -3);
    }
    if (OptionPressed(self, 3)) {
        CALL(new_card);
        CALL(event_success, 3, L_resolve);
        CALL(newcard_random, L_injury);
        CALL(newcard_random, L_book);
    }
}

// TOWER WINDOW: reason and a little experience for charisma, or reason and the otherworld; reason
// back and the otherworld; with quick thinking, reason back and experience.
void vql_Object_evt_037_towerwindow_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 1, L_resolve);
            CALL(event_reason_loss_ext, 1);
            GVAR(experience) += 1;
        } else {
            CALL(event_failure, 1, L_otherworld);
            CALL(event_reason_loss_ext, 1);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_otherworld);
        CALL(event_reason_loss_ext, -1);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, -2);
        GVAR(experience) += 5;
    }
}

// BATH: a point of reason back; 3 doom less; with the hot bath, a point of stamina and of reason.
void vql_Object_evt_038_bath_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, -1);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(doom) -= 3;
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_stamina_loss_ext, -1);
        CALL(event_reason_loss_ext, -1);
    }
}

// EYES IN THE DARK: reason; with a holy candle (kept), 3 doom less and a purification.
void vql_Object_evt_043_eyesinthedark_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        GVAR(doom) -= 3;
        GVAR(achiev_purify) += 1;
    }
}

// READING ROOM: a spell for perception at 2 reason; experience for knowledge, or doom; the story.
void vql_Object_evt_048_readingroom_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 1, L_spell);
            CALL(event_reason_loss_ext, 2);
        } else {
            CALL(event_failure, 1, L_resolve);
        }
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(doom_add, 3);
    }
    if (OptionPressed(self, 3)) CALL(event_success, 3, L_resolve);
}

// REFLECTION: its only button goes on, for 2 doom.
void vql_Object_evt_051_reflection_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(doom_add, 2);
}

// BLACKCOAT RAFFLE: experience for dexterity, or stamina; a point of reason; experience for
// knowledge, or reason (the plain losses: the card runs outside any threat).
void vql_Object_evt_120_stonepillars_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_stamina_loss, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss, 1);
    }
    if (OptionPressed(self, 3)) {
        if (TestedOption(self, other, 3, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_reason_loss, 2);
    }
}

// RED INN: the single button tests strength first (the mask either way, stamina on a failure),
// then continues.
void vql_Object_evt_121_redinn_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    if (VAR(event)[1][0] != ZVAt(game_objects::_transl, g_VAR_evt121)[kRedInnLabel]) {
        CALL(event_generic);
        return;
    }
    const bool passed = TestedOption(self, other, 1, L_resolve);
    CALL(newcard_item, card_objects::itm_084_karukosamask);
    if (!passed) CALL(event_stamina_loss_ext, 2);
}

// LOST MANSION: a point of reason back for luck, or stamina; with self-therapy, experience.
void vql_Object_evt_143_lostmansion_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_reason_loss_ext, -1);
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 10;
    }
}
