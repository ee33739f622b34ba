// The presses of the village deck's events but 011 (illusion_shattered.cpp): their tests, outcomes
// and effects; the bookstore's purchases, the dinner that a hungry investigator is served at once,
// the payment of 175 (the rows of village_mansion_lighthouse_cards.tsv set them up).
#include "game/events_village/events_village.h"

namespace {
ZVLiteral L_searchroom("searchroom");
ZVLiteral L_magicitem("magicitem");
ZVLiteral L_curse_mutation("curse_mutation");

// 010's flavour font in the languages whose letters it has (English, French, German).
constexpr int32_t kEnglish = 0, kFrench = 5, kGerman = 6, kLatinFont = 4;
// 046: the hungry investigator's body text; the item panel's place.
constexpr int32_t kHungryBody = 8, kPanelX = 519;
// 025's second option's label while a map is carried.
constexpr int32_t kFloodsMapLabel = 3;
constexpr int32_t kUntested = 12;

//> if (global.language == 0 || global.language == 5 || global.language == 6) my_font = 4;
void AppointmentSteps(ZVObjectBase* self, ZVObjectBase*) {
    if (GVAR(language) == kEnglish || GVAR(language) == kFrench || GVAR(language) == kGerman)
        VAR(my_font) = kLatinFont;
}

// The map opens the second option from the small-item slot (the row's condition) or as a card
// carried.
//> if (global.item_sml_name == _transl.trnsl_map[0] || global.item_map > 0) { event_choices = 2; event_button(2, _transl.evt025[3], 12, "story"); }
//> else { event_choices = 5; event_button(2, _transl.evt025[4], 12, "story"); }
void FloodsSteps(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(event_choices) != 5 || GVAR(item_map) <= 0) return;
    VAR(event_choices) = 2;
    CALL(event_button, 2, ZVAt(game_objects::_transl, g_VAR_evt025)[kFloodsMapLabel], kUntested, L_story);
}

// A hungry investigator is served at once: one continue button, and the long-pig steak.
//> if (global.status_hunger != 0) {
//>     event_choices = 1;
//>     event_flavor = _transl.evt046[8];
//>     event_button(1, _transl.evt_resolve[0], 12, "story");
//>     newcard_item(itm_022_longpigsteak);
//> }
void LavishDinnerSteps(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(status_hunger) == 0) return;
    VAR(event_choices) = 1;
    VAR(event_flavor) = ZVAt(game_objects::_transl, g_VAR_evt046)[kHungryBody];
    CALL(event_button, 1, ContinueLabel(0), kUntested, L_story);
    CALL(newcard_item, card_objects::itm_022_longpigsteak);
}
const bool kAppointmentSteps = EventCardOwnSteps(10, AppointmentSteps);
const bool kFloodsSteps = EventCardOwnSteps(25, FloodsSteps);
const bool kLavishDinnerSteps = EventCardOwnSteps(46, LavishDinnerSteps);

// 046's dishes: an item panel named after the dish, without the new card's notice.
//> new_card();
//> event_success(i, "resolve");
//> a = instance_create(519, 0, o_item_small);
//> a.spell_name = _transl.<the dish's record>[0];
void Dish(ZVObjectBase* self, ZVObjectBase* other, int32_t i, SZVVar& dish) {
    CALL(new_card);
    CALL(event_success, i, L_resolve);
    ZVRValue panel = CALL(instance_create, kPanelX, 0, game_objects::o_item_small);
    ZVAt(panel, g_VAR_spell_name) = ZVAt(game_objects::_transl, dish)[0];
}
}  // namespace

// WEIRD FUNERAL: stamina; experience for strength, or an injury; experience for charisma, or
// stamina; with folklore studies, experience.
void vql_Object_evt_003_weirdfuneral_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(newcard_random, L_injury);
    }
    if (OptionPressed(self, 3)) {
        if (TestedOption(self, other, 3, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 4, 8)) {
        CALL(event_success, 4, L_resolve);
        GVAR(experience) += 10;
    }
}

// PROFESSOR TAKEUCHI: experience for knowledge, or an injury; a found item for perception, or
// stamina; with the occult signs, a magic item.
void vql_Object_evt_010_appointment_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(newcard_random, L_injury);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            CALL(newcard_random, L_searchroom);
        else
            CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(newcard_random, L_magicitem);
    }
}

// CURIOUS BOOKSTORE: a spell for 2 funds, a magic item for 3 (a purchase the money cannot pay
// fails and costs nothing); a look around; with the yakuza's card, money for reason.
void vql_Object_evt_014_curiousbookstore_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (GVAR(funds) > 1) {
            CALL(event_success, 1, L_spell);
            GVAR(funds) -= 2;
        } else {
            CALL(event_failure, 1, L_resolve);
        }
    }
    if (OptionPressed(self, 2)) {
        if (GVAR(funds) > 2) {
            CALL(event_success, 2, L_resolve);
            CALL(newcard_random, L_magicitem);
            GVAR(funds) -= 3;
        } else {
            CALL(event_failure, 2, L_resolve);
        }
    }
    if (OptionPressed(self, 3)) CALL(event_success, 3, L_resolve);
    if (OptionPressedIn(self, 4, 8)) {
        CALL(event_success, 4, L_resolve);
        CALL(event_reason_loss_ext, 2);
        GVAR(funds) += 4;
    }
}

// FLOODS: 3 doom; with a map, experience.
void vql_Object_evt_025_floods_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_doom, 3);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 5;
    }
}

// HILLTOP SHRINE: experience for strength, or stamina (without the threat's penalty); experience
// for 2 doom, on a die drawn anew.
void vql_Object_evt_033_hilltopshrine_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 5;
        CALL(doom_add, 2);
    }
}

// LAVISH DINNER: the long-pig steak, a bottle of wine, or nothing but the meal; its options act
// under layout 3 only (a hungry investigator has the continue button alone).
void vql_Object_evt_046_lavishdinner_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressedIn(self, 1, 3)) Dish(self, other, 1, g_VAR_trnsl_longpigsteak);
    if (OptionPressedIn(self, 2, 3)) Dish(self, other, 2, g_VAR_trnsl_winebottle);
    if (OptionPressedIn(self, 3, 3)) {
        CALL(new_card);
        CALL(event_success, 3, L_resolve);
    }
}

// SHIMO-KAGE: a magic item for knowledge on a die drawn at the press, or doom; or the story alone.
void vql_Object_evt_055_shimokage_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(new_card);
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_random, L_magicitem);
        else
            CALL(doom_add, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
    }
}

// ITADAKIMASU: stamina; experience and a point of stamina for strength, or a mutation (in the
// trade-show demo, always the same one).
void vql_Object_evt_069_itadakimasu_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve)) {
            GVAR(experience) += 5;
            CALL(event_stamina_loss, -1);
        } else {
            if (GVAR(paxdemo) == 0) CALL(newcard_random, L_curse_mutation);
            if (GVAR(paxdemo) == 1) CALL(newcard_status, card_objects::stat_005_insmasulook);
        }
    }
}

// MASKED FIGURES: the next two allies for 7 doom, or reason.
void vql_Object_evt_074_maskedfigures_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(script_newally);
        CALL(script_newally);
        CALL(event_doom, 7);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 2);
    }
}

// WELCOME TO THE RICE FIELD: its only button goes on, and costs 2 reason.
void vql_Object_evt_088_welcometothericefield_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 2);
}

// AMATEUR PRIEST: a spell for luck, or doom; a point of stamina; with Vudor, a spell.
void vql_Object_evt_091_amateurpriest_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 1, L_spell);
        } else {
            CALL(event_failure, 1, L_resolve);
            CALL(event_doom, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss, 1);
    }
    if (OptionPressedIn(self, 3, 3)) CALL(event_success, 3, L_spell);
}

// BEHIND YOU: reason back for knowledge, or reason lost; or 2 doom.
void vql_Object_evt_144_behindyou_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_reason_loss_ext, -2);
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 2);
    }
}

// ECHOES OF THE PAST: experience; reason back for a coin, or, without one, doom; with a shovel,
// much experience for reason.
void vql_Object_evt_175_echoesofthepast_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(experience) += 5;
    }
    if (OptionPressed(self, 2)) {
        VAR(passed) = GVAR(funds) > 0;
        if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 2, L_resolve);
            GVAR(funds) -= 1;
            CALL(event_reason_loss_ext, -2);
        } else {
            CALL(event_failure, 2, L_resolve);
            CALL(doom_add, 2);
        }
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        GVAR(experience) += 40;
        CALL(event_reason_loss, 4);
    }
}
