// The cards dealt outside the decks' own draws: the smoke break a cigarette may bring, the
// festival's street vendor and raffle, and the downtown deck's petty thief.
#include "game/events_downtown/events_downtown.h"

namespace {
constexpr int32_t kUntested = 12;
// 021's draw of the smoke that gives the coughing-blood injury, once; the log's lines.
constexpr int32_t kSmokeCoughs = 1;
constexpr int32_t kCoughedLine = 6, kSmokedLine = 5;
// Where a status card stands beside the run screen's panel.
constexpr int32_t kStatusCardOffset = 57;
// 097's picture under the special seed 2.
constexpr int32_t kThiefSeed = 2, kThiefSeedPicture = 133;
constexpr int32_t kThiefLabel = 2;
// 115's hidden fourth option carries the outcome for a player without the money.
constexpr int32_t kBroke = 4, kBrokeFlavor = 7;

ZVRValue Record(SZVVar& record, int32_t row) {
    return ZVAt(game_objects::_transl, record)[row];
}

//> roll = choose(1, 2, 3, 4, 5);
//> if (roll == 1 && global.status_coughingblood == 0) {
//>     a = instance_create(o_newgod.x + 57, 0, o_status_small);
//>     a.spell_name = _transl.trnsl_coughingblood[0];
//>     a.spell_type = "injury";
//>     log(_transl.trnsl_cigarettes[6]);
//> } else log(_transl.trnsl_cigarettes[5]);
void SmokeBreakSteps(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(roll) = ZVChoose(1, 2, 3, 4, 5);
    if (VAR(roll) == kSmokeCoughs && GVAR(status_coughingblood) == 0) {
        VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + kStatusCardOffset, 0,
                      game_objects::o_status_small);
        ZVAt(VAR(a), g_VAR_spell_name) = Record(g_VAR_trnsl_coughingblood, 0);
        ZVAt(VAR(a), g_VAR_spell_type) = L_injury;
        CALL(log, Record(g_VAR_trnsl_cigarettes, kCoughedLine));
    } else {
        CALL(log, Record(g_VAR_trnsl_cigarettes, kSmokedLine));
    }
}
const bool kSmokeBreakSteps = EventCardOwnSteps(21, SmokeBreakSteps);

//> if (global.seedcode == 2) <the picture 133 in place of 132>
void PettyThiefSteps(ZVObjectBase* self, ZVObjectBase*) {
    if (GVAR(seedcode) != kThiefSeed) return;
    VAR(event_image) = kThiefSeedPicture;
    VAR(aimage)[0] = kThiefSeedPicture;
}
const bool kPettyThiefSteps = EventCardOwnSteps(97, PettyThiefSteps);

//> event_button(4, "", 12, "story");
//> flavor_failure[4] = card[7];
void RaffleSteps(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(event_button, kBroke, L_empty, kUntested, L_story);
    VAR(flavor_failure)[kBroke] = VAR(card)[kBrokeFlavor];
}
const bool kRaffleSteps = EventCardOwnSteps(115, RaffleSteps);

//> event_failure(4, "resolve"); event_reason_loss_ext(1);
void Broke(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(event_failure, kBroke, L_resolve);
    CALL(event_reason_loss_ext, 1);
}
}  // namespace

// SMOKE BREAK: its only button goes on, and gives a point of reason back.
void vql_Object_evt_021_smokebreak_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss, -1);
}

// STREET VENDOR: its only button goes on, and costs 1 reason.
void vql_Object_evt_093_streetvendor_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 1);
}

// PETTY THIEF: its one button tests perception (experience, or 2 funds gone, whatever is held),
// then continues.
void vql_Object_evt_097_pettythief_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    if (VAR(event)[1][0] != Record(g_VAR_evt097, kThiefLabel)) {
        CALL(event_generic);
        return;
    }
    if (TestedOption(self, other, 1, L_resolve))
        GVAR(experience) += 5;
    else
        GVAR(funds) -= 2;
}

// BLACKCOAT RAFFLE: a luck bet of 1 for 2 while there is money; a ticket of 2 that opens the
// festival's fourth trigger; or nothing.
void vql_Object_evt_115_blackcoatraffle_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (GVAR(funds) > 0) {
            if (TestedOption(self, other, 1, L_resolve))
                GVAR(funds) += 2;
            else
                GVAR(funds) -= 1;
        } else {
            Broke(self, other);
        }
    }
    if (OptionPressed(self, 2)) {
        if (GVAR(funds) > 1) {
            GVAR(funds) -= 2;
            CALL(event_success, 2, L_resolve);
            GVAR(mystery_trigger)[4] = 1;
        } else {
            Broke(self, other);
        }
    }
    if (OptionPressed(self, 3)) CALL(event_success, 3, L_resolve);
}
