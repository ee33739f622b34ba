// The presses of the later investigators' cards: the rioter's, Vavuvo's, Ravevad's, Zidev's,
// Vadidov's and Rarora's (the rows of investigator_cards.tsv set them up), the dead end's doom on
// opening and the haircut's borrowed label.
#include "game/events_characters/events_characters.h"

namespace {
constexpr int32_t kUntested = 12;
// The dead end's doom as it opens.
constexpr int32_t kDeadEndDoom = 7;
// The fine print's perk: perk 10, the irezumi, beside the run screen's panel.
constexpr int32_t kIrezumi = 10, kPerkCardOffset = 57;
// The cliff's edge's button label, which the haircut borrows.
constexpr int32_t kCliffLabel = 2;

//> doom_add(7);
void DeadEndSteps(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(doom_add, kDeadEndDoom);
}
const bool kDeadEndSteps = EventCardOwnSteps(163, DeadEndSteps);

//> event_button(1, _transl.evt173[2], 12, "story");
void HaircutSteps(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(event_button, 1, ZVAt(game_objects::_transl, g_VAR_evt173)[kCliffLabel], kUntested, L_story);
}
const bool kHaircutSteps = EventCardOwnSteps(174, HaircutSteps);
}  // namespace

// DEAD END: reason back; money for dexterity, less when it fails; or 3 doom back.
void vql_Object_evt_163_deadend_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, -3);
    }
    if (OptionPressed(self, 2)) GVAR(funds) += TestedOption(self, other, 2, L_resolve) ? 4 : 1;
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(doom_add, -3);
    }
}

// WATCH IT: a crowbar for charisma at a cost in doom, or less doom; or stamina.
void vql_Object_evt_164_watchit_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            CALL(doom_add, 5);
            CALL(newcard_item, card_objects::itm_075_crowbar);
        } else {
            CALL(doom_add, 3);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 2);
    }
}

// PRICE OF FAME: experience and reason back for luck, or stamina and reason; or experience lost
// and reason.
void vql_Object_evt_165_priceoffame_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 10;
            CALL(event_reason_loss_ext, -1);
        } else {
            CALL(event_stamina_loss_ext, 1);
            CALL(event_reason_loss_ext, 1);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) -= 10;
        CALL(event_reason_loss_ext, 1);
    }
}

// FINE PRINT: the irezumi for stamina; or doom; with an ally, the ally lost.
//> a = instance_create(o_newgod.x + 57, 0, o_perk_small); a.spell_name = _transl.trnsl_upgrade[10];
void vql_Object_evt_166_fineprint_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + kPerkCardOffset, 0,
                      game_objects::o_perk_small);
        ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[kIrezumi];
        CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 5);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(ally_kill);
    }
}

// CRISIS OF FAITH: faith up, or down.
void vql_Object_evt_167_crisisoffaith_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(gary_faith) += 4;
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(gary_faith) -= 4;
    }
}

// MY MEMORIES: a rosary; or experience.
void vql_Object_evt_168_mymemories_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(newcard_item, card_objects::itm_136_rosary);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 10;
    }
}

// CORNUCOPIA: stamina back and experience for a curse; or a free curse removal and experience.
void vql_Object_evt_169_cornucopia_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss_ext, -2);
        GVAR(experience) += 5;
        CALL(newcard_random, L_curse);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(free_curse) += 1;
        GVAR(experience) += 10;
    }
}

// BAD BLOOD: its only button goes on, with 5 doom less for stamina and, once, the coughing blood.
void vql_Object_evt_170_badblood_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_stamina_loss_ext, 1);
    CALL(doom_add, -5);
    if (GVAR(status_coughingblood) == 0) CALL(newcard_injury, card_objects::stat_014_coughingblood);
}

// FORBIDDEN COLLECTION: experience for a district's threat; or for stamina; or for reason.
void vql_Object_evt_171_forbiddencollection_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(experience) += 6;
        GVAR(map_threat)[ZVChoose(1, 2, 3, 4, 5, 6, 7, 9)] += 1;
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 8;
        CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        GVAR(experience) += 8;
        CALL(event_reason_loss_ext, 2);
    }
}

// FUNKY RAMEN: experience for luck, or stamina; or doom.
void vql_Object_evt_172_funkyramen_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 2);
    }
}

// CLIFF'S EDGE: its only button closes the event itself, with experience for reason.
void vql_Object_evt_173_cliffsedge_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(draw_card, 0);
    CALL(event_reason_loss_ext, 2);
    GVAR(experience) += 5;
}

// MY HAIRCUT: its only button closes the event itself, with experience for stamina.
void vql_Object_evt_174_myhaircut_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(draw_card, 0);
    CALL(event_stamina_loss_ext, 2);
    GVAR(experience) += 5;
}
