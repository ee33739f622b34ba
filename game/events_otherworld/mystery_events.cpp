// The mysteries' own events: the painting mystery's work shed, the train mystery's station and
// path to the village, and the nails mystery's three killer encounters, two of which raise its
// counter (the rows of otherworld_global_cards.tsv set them up).
#include "game/events_otherworld/events_otherworld.h"

namespace {
// The nails mystery's counter.
constexpr int32_t kKillerCounter = 0;
// The killer encounters' titles' rows of their record (the body follows each).
constexpr int32_t kKillerOneTitle = 1, kKillerTwoTitle = 8, kKillerThreeTitle = 10;

// The train mystery's events: the press on the map that opened them does not carry over.
//> io_clear();
// The station shares its number with the school's old newspapers, whose picture is another.
constexpr int32_t kStationPicture = 128;
void TrainStationSteps(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(event_image) == kStationPicture) FUNC(io_clear);
}
const bool kTrainStationSteps = EventCardOwnSteps(6, TrainStationSteps);

// The path's options are tested against the stats at opening, under the word "story", so the
// outcome shows no stat heading; its texts name the check themselves.
//> io_clear();
//> event_button(1, card[2], global.strength, "story");
//> event_button(2, card[3], global.dexterity, "story");
//> event_button(3, card[4], global.perception, "story");
//> flavor_success[i] = card[3 + 2 * i]; flavor_failure[i] = card[4 + 2 * i];
void PathSteps(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(io_clear);
    const ZVRValue values[3] = {GVAR(strength), GVAR(dexterity), GVAR(perception)};
    for (int32_t i = 1; i <= 3; ++i) {
        CALL(event_button, i, VAR(card)[1 + i], values[i - 1], L_story);
        VAR(flavor_success)[i] = VAR(card)[3 + 2 * i];
        VAR(flavor_failure)[i] = VAR(card)[4 + 2 * i];
    }
}

//> event_name = _transl.trn_mystery14_event[title]; event_flavor = _transl.trn_mystery14_event[title + 1];
void KillerTitle(ZVObjectBase* self, int32_t title) {
    VAR(event_name) = ZVAt(game_objects::_transl, g_VAR_trn_mystery14_event)[title];
    VAR(event_flavor) = ZVAt(game_objects::_transl, g_VAR_trn_mystery14_event)[title + 1];
}

// The events of number 999 with steps of their own: the path to the village (the village's tag)
// and the killer encounters (the nails' tag), told apart by the window frames their rows give them.
constexpr int32_t kKillerOneLook = 69, kKillerTwoLook = 70, kKillerThreeLook = 71;
ZVLiteral L_nails("nails");
void Steps999(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(event_location) == L_village) PathSteps(self, other);
    if (VAR(event_location) != L_nails) return;
    if (VAR(event_look) == kKillerOneLook) KillerTitle(self, kKillerOneTitle);
    if (VAR(event_look) == kKillerTwoLook) KillerTitle(self, kKillerTwoTitle);
    if (VAR(event_look) == kKillerThreeLook) KillerTitle(self, kKillerThreeTitle);
}
const bool kSteps999 = EventCardOwnSteps(999, Steps999);

// The injuries of the path's failed options.
const int32_t kPathInjuries[] = {card_objects::stat_032_brokenjaw, card_objects::stat_008_badlybleeding,
                                 card_objects::stat_028_mangledhand};
}  // namespace

// THE WORK SHED: a flashlight; with a light, a chainsaw without fuel.
void vql_Object_evt_q11_workshed_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(newcard_item, card_objects::itm_018_flashlight);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(newcard_item, card_objects::itm_137_chainsawnofuel);
    }
}

// TRAIN STATION: a steak knife; painkillers and a bandage; or Iwa.
void vql_Object_evt_q17_train_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(newcard_item, card_objects::itm_001_steakknife);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(newcard_item, card_objects::itm_019_painkiller);
        CALL(newcard_item, card_objects::itm_087_bandage);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(newcard_ally_ext, game_objects::fol_003_iwa);
    }
}

// PATH TO THE VILLAGE: experience for strength, dexterity or perception; or blood and an injury.
void vql_Object_evt_q17_pathtothevillage_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    for (int32_t i = 1; i <= 3; ++i) {
        if (!OptionPressed(self, i)) continue;
        if (TestedOption(self, other, i, L_resolve)) {
            GVAR(experience) += 5;
        } else {
            CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
            CALL(newcard_injury, kPathInjuries[i - 1]);
        }
        break;
    }
}

// The first killer encounter: stamina and the counter; or, for dexterity, more stamina and the
// counter, or experience.
void vql_Object_evt_xxx_killerone_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) CALL(draw_card, 0);
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss_ext, 1);
        GVAR(mystery_trigger)[kKillerCounter] += 1;
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve)) {
            CALL(event_stamina_loss_ext, 2);
            GVAR(mystery_trigger)[kKillerCounter] += 1;
        } else {
            GVAR(experience) += 5;
        }
    }
}

// The second killer encounter: its only button closes the event, for reason.
void vql_Object_evt_xxx_killertwo_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(draw_card, 0);
    CALL(event_reason_loss_ext, 2);
}

// The third killer encounter: the counter, for stamina or for doom.
void vql_Object_evt_xxx_killerthree_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) CALL(draw_card, 0);
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss_ext, 1);
        GVAR(mystery_trigger)[kKillerCounter] += 1;
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 1);
        GVAR(mystery_trigger)[kKillerCounter] += 1;
    }
}
