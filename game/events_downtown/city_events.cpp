// The presses of the downtown deck's city cards, and the own set-up steps of those that take
// another form: the stone statues' free spell, the fish heads' mystery icon, the oddly shaped
// package's repeat form, the old friend's joined outcome and the labyrinth's map (the rows of
// downtown_apartment_cards.tsv set the rest up).
#include "game/events_downtown/events_downtown.h"

namespace {
ZVLiteral L_magicitem("magicitem");
ZVLiteral L_debug_events("debug_events");

constexpr int32_t kPictures = 93;
constexpr int32_t kUntested = 12;
// 001's and 008's pictures after the tested option, 008's repeat form's, 107's after a failed
// luck test.
constexpr int32_t kAltarShown = 125, kPackageShown = 5, kPackageRepeatPicture = 123, kMetroFailure = 143;
// 004's continue label: one event_generic does not know, so the card closes itself.
constexpr int32_t kStatuesLabel = 2;
constexpr int32_t kPackageRepeatFlavor = 7;
// 023's second outcome, two rows joined.
constexpr int32_t kFriendPaid = 8, kFriendPaidMore = 9;
// 065's option with the map, and without.
constexpr int32_t kMazeMapLabel = 3, kMazeNoMapLabel = 4, kMazeMapFlavor = 6;
// 031's gun.
constexpr int32_t kAmmoSpread = 4;

ZVRValue Record(SZVVar& record, int32_t row) {
    return ZVAt(game_objects::_transl, record)[row];
}

//> event_button(1, _transl.evt_resolve[2], 12, "story");
//> global.free_spell = 1;
//> o_newgod.tab = "SPELLS";
void StoneStatuesSteps(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(event_button, 1, ContinueLabel(kStatuesLabel), kUntested, L_story);
    GVAR(free_spell) = 1;
    ZVAt(game_objects::o_newgod, g_VAR_tab) = L_SPELLS;
}
const bool kStoneStatuesSteps = EventCardOwnSteps(4, StoneStatuesSteps);

//> event_location = overload.special_location[1];
void FishHeadsSteps(ZVObjectBase* self, ZVObjectBase*) {
    VAR(event_location) = ZVAt(game_objects::overload, g_VAR_special_location)[1];
}
const bool kFishHeadsSteps = EventCardOwnSteps(106, FishHeadsSteps);

//> if (global.status_meme != 0) {
//>     global.status_meme += 1;
//>     pc88_update(0, 93, 123);
//>     event_choices = 1;
//>     event_flavor = _transl.evt008[7];
//>     event[1][0] = _transl.evt_resolve[0]; event[1][1] = 12; event[1][2] = "story";
//> }
void PackageSteps(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(status_meme) == 0) return;
    GVAR(status_meme) += 1;
    CALL(pc88_update, 0, kPictures, kPackageRepeatPicture);
    VAR(event_choices) = 1;
    VAR(event_flavor) = Record(g_VAR_evt008, kPackageRepeatFlavor);
    VAR(event)[1][0] = ContinueLabel(0);
    VAR(event)[1][1] = kUntested;
    VAR(event)[1][2] = L_story;
}
const bool kPackageSteps = EventCardOwnSteps(8, PackageSteps);

//> flavor_success[2] = card[8] + card[9];
void FriendSteps(ZVObjectBase* self, ZVObjectBase*) {
    VAR(flavor_success)[2] = VAR(card)[kFriendPaid] + VAR(card)[kFriendPaidMore];
}
const bool kFriendSteps = EventCardOwnSteps(23, FriendSteps);

//> if (global.item_sml_name == _transl.trnsl_map[0] || global.item_map > 0) {
//>     event_choices = 2; event_button(2, card[3], 12, "story");
//> } else {
//>     event_choices = 5; event_button(2, card[4], 12, "story");
//> }
//> flavor_success[2] = card[6];
void MazeSteps(ZVObjectBase* self, ZVObjectBase* other) {
    const bool map = GVAR(item_sml_name) == Record(g_VAR_trnsl_map, 0) || GVAR(item_map) > 0;
    VAR(event_choices) = map ? 2 : 5;
    CALL(event_button, 2, VAR(card)[map ? kMazeMapLabel : kMazeNoMapLabel], kUntested, L_story);
    VAR(flavor_success)[2] = VAR(card)[kMazeMapFlavor];
}
const bool kMazeSteps = EventCardOwnSteps(65, MazeSteps);
}  // namespace

// GRUESOME ALTAR: a spell for knowledge, or reason; money for charisma, or doom, under the altar's
// other picture; stamina; with second sight, experience.
void vql_Object_evt_001_gruesomealtar_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    // The knowledge test: a spell when it passes, the plain close when it fails.
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 1, L_spell);
            CALL(event_reason_loss_ext, 1);
        } else {
            CALL(event_failure, 1, L_resolve);
            CALL(event_reason_loss_ext, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(funds) += 2;
        else
            CALL(doom_add, 3);
        CALL(pc88_update, 0, kPictures, kAltarShown);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressedIn(self, 4, 8)) {
        CALL(event_success, 4, L_resolve);
        GVAR(experience) += 10;
        CALL(event_stamina_loss_ext, 1);
    }
}

// EXHAUSTED: rest at a cost in doom; a coffee while there is money, or reason; strength gives reason
// back, or costs stamina; with the hot bath, both back.
void vql_Object_evt_002_exhausted_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, -1);
        CALL(event_stamina_loss_ext, -1);
        CALL(event_doom, 2);
    }
    if (OptionPressed(self, 2)) {
        if (GVAR(funds) > 0) {
            CALL(event_success, 2, L_resolve);
            GVAR(funds) -= 1;
        } else {
            CALL(event_failure, 2, L_resolve);
            CALL(event_reason_loss_ext, 1);
        }
    }
    if (OptionPressed(self, 3)) {
        if (TestedOption(self, other, 3, L_resolve))
            CALL(event_reason_loss_ext, -1);
        else
            CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressedIn(self, 4, 8)) {
        CALL(event_success, 4, L_resolve);
        CALL(event_reason_loss_ext, -2);
        CALL(event_stamina_loss_ext, -2);
    }
}

// STONE STATUES: its only button closes the event itself, and the free spell not cast is lost.
//> if (event_choices == 1 && button_pressed == 1) {
//>     draw_card(0);
//>     if (global.debug_events == 1) instance_destroy();
//>     global.free_spell = 0;
//> }
void vql_Object_evt_004_stonestatues_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(draw_card, 0);
    // The developer flag is a global only once a developer has made it.
    if (ZVBool(FUNC(variable_global_exists, L_debug_events)) && GVAR(debug_events) == 1)
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    GVAR(free_spell) = 0;
}

// SILENT STREET: its only button goes on, and costs 1 reason.
void vql_Object_evt_005_silentstreet_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 1);
}

// ODDLY SHAPED PACKAGE: experience for dexterity, or reason, the package shown open either way; or
// stamina. Its repeat form's only button goes on.
void vql_Object_evt_008_metropackage_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 8;
        else
            CALL(event_reason_loss_ext, 2);
        CALL(pc88_update, 0, kPictures, kPackageShown);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
}

// MOVING COMPANY: experience for strength, or stamina; with a light, a magic item.
void vql_Object_evt_009_movingcompany_Mouse_53(ZV_EVENT_PARAMS) {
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
        CALL(newcard_random, L_magicitem);
    }
}

// OLD FRIEND: a passed charisma test costs reason for experience, a failed one gives reason back; a
// drink while there is money, or reason.
void vql_Object_evt_023_friend_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            GVAR(experience) += 5;
            CALL(event_reason_loss_ext, 1);
        } else {
            CALL(event_reason_loss_ext, -1);
        }
    }
    if (OptionPressed(self, 2)) {
        if (GVAR(funds) > 0) {
            CALL(event_success, 2, L_resolve);
            GVAR(funds) -= 1;
            GVAR(experience) += 7;
        } else {
            CALL(event_failure, 2, L_resolve);
            CALL(event_reason_loss_ext, 2);
        }
    }
}

// 410 BILLION: the dead officer's gun and bullets for reason; experience; reason back.
void vql_Object_evt_031_deadcop_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(ammo) += ZVVQL_irandom(kAmmoSpread) + 1;
        CALL(newcard_item, card_objects::itm_016_msixty);
        CALL(event_reason_loss_ext, 3);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(experience) += 15;
    }
    if (OptionPressedIn(self, 3, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, -2);
    }
}

// MISSING GIRL: experience for stamina; or reason.
void vql_Object_evt_053_missinggirl_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        GVAR(experience) += 10;
        CALL(event_stamina_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
}

// WORLD OF DARKNESS: doom down for perception, or up; money for charisma, or reason; stamina; with
// quick thinking, experience.
void vql_Object_evt_063_worldofdarkness_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) CALL(event_doom, TestedOption(self, other, 1, L_resolve) ? -2 : 2);
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(funds) += 1;
        else
            CALL(event_reason_loss_ext, 1);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressedIn(self, 4, 8)) {
        CALL(event_success, 4, L_resolve);
        GVAR(experience) += 10;
    }
}

// LABYRINTH: lost, at a cost in doom; with the map, reason back.
void vql_Object_evt_065_maze_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_doom, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -2);
    }
}

// YATSUHAKA-MURA: experience for perception, or doom; experience for charisma, or stamina; reason;
// with a shovel, experience and money.
void vql_Object_evt_101_yatsuhakamura_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_doom, 2);
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
    if (OptionPressedIn(self, 4, 8)) {
        CALL(event_success, 4, L_resolve);
        GVAR(experience) += 5;
        GVAR(funds) += 2;
    }
}

// FISH HEADS: its only button goes on, and costs 1 stamina and 1 reason, with no threat penalty.
void vql_Object_evt_106_fishheads_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    CALL(event_stamina_loss, 1);
    CALL(event_reason_loss, 1);
}

// METRO RIDE: doom down for luck, or reason under the hands' picture; or a point of doom.
void vql_Object_evt_107_metrohands_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve)) {
            CALL(event_doom, -2);
        } else {
            CALL(pc88_update, 0, kPictures, kMetroFailure);
            CALL(event_reason_loss_ext, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 1);
    }
}

// LOVESICK CORNER: reason back for strength, or stamina; with a holy candle, a purification.
void vql_Object_evt_134_lovesickcorner_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_reason_loss_ext, -1);
        else
            CALL(event_stamina_loss_ext, 1);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(achiev_purify) += 1;
        CALL(doom_add, -2);
    }
}

// DREAM MAN: reason back for perception, or reason; experience for dexterity, or stamina.
void vql_Object_evt_138_dreamman_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) CALL(event_reason_loss_ext, TestedOption(self, other, 1, L_resolve) ? -1 : 2);
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss_ext, 2);
    }
}
