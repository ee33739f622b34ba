// The apartment deck's event cards. UNFINISHED PAINTING (event 007): a charisma test on its one
// button, whose next press continues; once the run's `status_meme` is not 0 the card takes its
// repeat form: another picture and flavour, a single continue button, and the counter raised.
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
