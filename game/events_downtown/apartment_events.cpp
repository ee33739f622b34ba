// The apartment deck's event cards. UNFINISHED PAINTING (event 007): a charisma test on its one
// button, whose next press continues; once the run's `status_meme` is not 0 the card takes its
// repeat form: another picture and flavour, a single continue button, and the counter raised. The
// struggling artist, the visitor, the mail, the preacher, the donation, the vending machine, the
// old newspapers, the next move and the bathtub follow; the locked apartment's three cards read the
// mystery's own record.
#include "game/events_downtown/events_downtown.h"

namespace {
constexpr int32_t kPictures = 93, kRepeatPicture = 124;
constexpr int32_t kRepeatFlavor = 5;
// The tested option's label, which the press compares to tell the test from the continue.
constexpr int32_t kTestedLabel = 2;
constexpr int32_t kUntested = 12;
constexpr int32_t kPaintingExperience = 5, kPaintingReasonLoss = 2;

//> if (global.status_meme != 0) {
//>     global.status_meme += 1;
//>     pc88_update(0, 93, 124);
//>     event_flavor = card[5];
//>     event_button(1, _transl.evt_resolve[0], 12, "story");
//> }
void PaintingSteps(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(status_meme) == 0) return;
    GVAR(status_meme) += 1;
    CALL(pc88_update, 0, kPictures, kRepeatPicture);
    VAR(event_flavor) = VAR(card)[kRepeatFlavor];
    CALL(event_button, 1, ZVAt(game_objects::_transl, g_VAR_evt_resolve)[0], kUntested, L_story);
}
const bool kOwnSteps = EventCardOwnSteps(7, PaintingSteps);

// 032's price in experience, its picture after option 3; 034's look after its test; 041's low
// roll, its picture then and the hidden option that carries its text; 084's picture, blood and
// sound after a failed dexterity test.
constexpr int32_t kArtistPrice = 15, kArtistShown = 139;
constexpr int32_t kVisitorLook = 86;
constexpr int32_t kMailLowRoll = 3, kMailShown = 121, kMailLow = 3, kMailLowFlavor = 7;
constexpr int32_t kVendingShown = 117, kVendingSound = 69;
// The locked apartment's cards: their titles' and bodies' rows of the mystery's record.
constexpr int32_t kDrainTitle = 7, kKillingTimeTitle = 12;

ZVRValue Mystery21(int32_t row) {
    return ZVAt(game_objects::_transl, g_VAR_trn_mystery21_evt)[row];
}

//> event[3][1] = 12; event[3][2] = "story";
//> flavor_failure[3] = card[7];
void MailSteps(ZVObjectBase* self, ZVObjectBase*) {
    VAR(event)[kMailLow][1] = kUntested;
    VAR(event)[kMailLow][2] = L_story;
    VAR(flavor_failure)[kMailLow] = VAR(card)[kMailLowFlavor];
}
const bool kMailSteps = EventCardOwnSteps(41, MailSteps);

// The two cards whose title and body stand further down the mystery's record.
//> event_name = _transl.trn_mystery21_evt[title]; event_flavor = _transl.trn_mystery21_evt[title + 1];
void TitleAt(ZVObjectBase* self, int32_t title) {
    VAR(event_name) = Mystery21(title);
    VAR(event_flavor) = Mystery21(title + 1);
}
void DrainSteps(ZVObjectBase* self, ZVObjectBase*) {
    TitleAt(self, kDrainTitle);
}
void KillingTimeSteps(ZVObjectBase* self, ZVObjectBase*) {
    TitleAt(self, kKillingTimeTitle);
}
const bool kDrainSteps = EventCardOwnSteps(179, DrainSteps);
const bool kKillingTimeSteps = EventCardOwnSteps(180, KillingTimeSteps);
}  // namespace

//> event_canpress();
//> if (canpress == true) {
//>     event_choice();
//>     if (event_choices == 1 && button_pressed == 1) {
//>         if (event[1][0] != _transl.evt007[2]) event_generic();
//>         else {
//>             event_test(1);
//>             if (passed == true) { event_success(1, "resolve"); global.experience += 5; }
//>             else { event_failure(1, "resolve"); event_reason_loss_ext(2); }
//>         }
//>     }
//> }
void vql_Object_evt_007_unfinishedpainting_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    if (VAR(event)[1][0] != ZVAt(game_objects::_transl, g_VAR_evt007)[kTestedLabel]) {
        CALL(event_generic);
        return;
    }
    if (TestedOption(self, other, 1, L_resolve)) {
        GVAR(experience) += kPaintingExperience;
    } else {
        CALL(event_reason_loss_ext, kPaintingReasonLoss);
    }
}

// STRUGGLING ARTIST: 2 money for 15 experience, tested by the experience held after the die; a
// look; a portrait, which feeds the run's meme.
void vql_Object_evt_032_strugglingartist_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        VAR(passed) = GVAR(experience) >= kArtistPrice;
        if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 1, L_resolve);
            GVAR(funds) += 2;
            GVAR(experience) -= kArtistPrice;
        } else {
            CALL(event_failure, 1, L_resolve);
            CALL(event_reason_loss_ext, 1);
        }
    }
    if (OptionPressed(self, 2)) CALL(event_success, 2, L_resolve);
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        VAR(event_look) = 0;
        GVAR(status_meme) += 1;
        CALL(pc88_update, 0, kPictures, kArtistShown);
    }
}

// VISITOR: each option starts the card over; experience for dexterity, or reason, under another
// look; or doom.
void vql_Object_evt_034_visitor_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(new_card);
        const bool passed = TestedOption(self, other, 1, L_resolve);
        VAR(event_look) = kVisitorLook;
        if (passed)
            GVAR(experience) += 5;
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 3);
    }
}

// MAIL DAY: money for luck, or money lost; a low die opens the strange letter instead, which feeds
// the run's meme. Or stamina.
void vql_Object_evt_041_mail_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        if (VAR(roll) <= kMailLowRoll) {
            CALL(event_failure, kMailLow, L_resolve);
            CALL(pc88_update, 0, kPictures, kMailShown);
            GVAR(status_meme) += 1;
        } else if (VAR(passed) == ZVRValue(true)) {
            CALL(event_success, 1, L_resolve);
            GVAR(funds) += 2;
        } else {
            CALL(event_failure, 1, L_resolve);
            GVAR(funds) -= 2;
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
}

// WIRED PREACHER: 5 doom less for reason; or a little reason.
void vql_Object_evt_061_wiredpreacher_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(doom_add, -5);
        CALL(event_reason_loss_ext, 3);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
}

// DONATION: its only button goes on, with 2 money for a point of reason.
void vql_Object_evt_064_donation_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    CALL(event_generic);
    GVAR(funds) += 2;
    CALL(event_reason_loss_ext, 1);
}

// VENDING MACHINE: a snack while there is money, or reason; experience for dexterity, or blood, an
// injury and the machine's other picture.
void vql_Object_evt_084_vendingmachine_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (GVAR(funds) > 0) {
            CALL(event_success, 1, L_resolve);
            GVAR(funds) -= 1;
        } else {
            CALL(event_failure, 1, L_resolve);
            CALL(event_reason_loss_ext, 2);
        }
    }
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve)) {
            GVAR(experience) += 5;
        } else {
            CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
            CALL(audio_play_sound_ext, kVendingSound, 1, 0);
            CALL(newcard_random, L_injury);
            CALL(pc88_update, 0, kPictures, kVendingShown);
        }
    }
}

// OLD NEWSPAPERS: reason back for charisma, or reason; experience for knowledge, or stamina.
void vql_Object_evt_096_rainingblood_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) CALL(event_reason_loss_ext, TestedOption(self, other, 1, L_resolve) ? -4 : 2);
    if (OptionPressed(self, 2)) {
        if (TestedOption(self, other, 2, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss_ext, 1);
    }
}

// NEXT MOVE: its options act only while the window takes clicks: experience for strength, or 2
// stamina with no threat penalty; or a point of doom.
void vql_Object_evt_109_nextmove_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (!ZVBool(VAR(can_click))) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 10;
        else
            CALL(event_stamina_loss, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, 1);
    }
}

// WEIRD BATHTUB: stamina back for luck, or reason; or stamina.
void vql_Object_evt_145_weirdbathtub_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_stamina_loss_ext, -1);
        else
            CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
}

// MYSTERY MEAT: stamina back for strength, or the bloated injury; or stamina.
void vql_Object_evt_178_mysterymeat_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            CALL(event_stamina_loss_ext, -2);
        else
            CALL(newcard_injury, card_objects::stat_021_bloated);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_stamina_loss_ext, 1);
    }
}

// CLOGGED DRAIN: its one button tests luck (a coin, or reason), then closes the event itself.
void vql_Object_evt_179_cloggeddrain_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    if (VAR(event)[1][0] == ContinueLabel(0)) {
        CALL(draw_card, 0);
        return;
    }
    if (TestedOption(self, other, 1, L_resolve))
        GVAR(funds) += 1;
    else
        CALL(event_reason_loss_ext, 1);
}

// KILLING TIME: stamina back for reason, or reason back for stamina.
void vql_Object_evt_180_killingtime_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss_ext, -1);
        CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -1);
        CALL(event_stamina_loss_ext, 2);
    }
}
