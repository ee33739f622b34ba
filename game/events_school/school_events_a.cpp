// The presses of the school events 006, 016, 027, 028, 045 and 056: their tests, outcomes and
// effects, the item exchanges of 027 and 028, the toilet ghost's fight of 016 and the UFO chain's
// step of 056 (the rows of school_hospital_cards.tsv set them up).
#include "game/events_school/events_school.h"

namespace {

constexpr int32_t kPictures = 93;
constexpr int32_t kCombatLabel = 3;
}  // namespace

// OLD NEWSPAPERS: knowledge, one below the stat, lowers doom; the third option acts under either
// layout.
void vql_Object_evt_006_oldnewspapers_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            CALL(event_doom, -3);
            GVAR(experience) += 10;
        } else {
            CALL(event_doom, 5);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, 2);
        CALL(doom_add, -5);
    }
}

// SCHOOL BATHROOM: the toilet ghost's fight, which the continue button starts; reason; or, with a
// holy candle (kept), 3 doom less and a step towards the purifier's achievement.
void vql_Object_evt_016_schoolbathroom_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        CALL(event_generic);
        if (ContinueLabelIs(self, kCombatLabel)) {
            FUNC(io_clear);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::nenm_013_toiletghost);
        }
    }
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_combat);
        CALL(pc88_update, 0, kPictures, 8);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_doom, -3);
        GVAR(achiev_purify) += 1;
    }
}

// BLACK SLUDGE: doom; perception for experience or an injury; or one empty bottle made a bottle of
// sludge.
void vql_Object_evt_027_blacksludge_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_doom, 2);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(newcard_random, L_injury);
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        //> global.temp_destroyed = false;
        //> with (o_item_small) if (spell_name == _transl.trnsl_emptybottle[0] && global.temp_destroyed == false) {
        //>     instance_destroy(); newcard_item(itm_036_bottlesludge); global.temp_destroyed = true;
        //> }
        GVAR(temp_destroyed) = false;
        WITH(game_objects::o_item_small) {
            if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_emptybottle)[0] &&
                GVAR(temp_destroyed) == ZVRValue(false)) {
                ZVVQL_instance_destroy(self, other, 0, nullptr);
                CALL(newcard_item, card_objects::itm_036_bottlesludge);
                GVAR(temp_destroyed) = true;
            }
        }
    }
}

// TROPHY CASE: luck for experience; a coin for stamina; or every tiny key for the goblet.
void vql_Object_evt_028_trophycase_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 1);
        GVAR(funds) += 1;
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        //> with (o_item_small) if (spell_name == _transl.trnsl_tinykey[0]) instance_destroy();
        WITH(game_objects::o_item_small) {
            if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_tinykey)[0])
                ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
        CALL(newcard_item, card_objects::itm_073_goblet);
    }
}

// SCHOOL KITCHEN: the steak knife for perception, stamina back for knowledge, or reason.
void vql_Object_evt_045_schoolkitchen_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(newcard_item, card_objects::itm_001_steakknife);
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2) && TestedOption(self, other, 2, L_resolve)) CALL(event_stamina_loss_ext, -2);
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, 3);
    }
}

// EMPTY CORRIDOR (OR IS IT?): its only button goes on; then the UFO chain's next step and a point
// of reason.
void vql_Object_evt_056_emptycorridororisit_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        CALL(event_generic);
        GVAR(ending_ufo) += 1;
        CALL(event_reason_loss, 1);
    }
}
