// The option choice of an event card's press: whether the press counts (event_canpress), which
// button of the layout lies under the pointer (event_choice), and what the single continue button
// does by its label (event_generic).
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_debug_events("debug_events");

// The continue labels' places in `evt_resolve`: the plain continue, the spell after it, the
// otherworld's.
constexpr int32_t kResolveLabel = 0, kSpellLabel = 1, kOtherworldLabel = 4;
}  // namespace

// The hit rectangles of the layout codes, relative to the card. Layouts 5, 7 and 9 test as 2, 3
// and 8; in 8 and 9 the rows overlap below 274, where the lower button, tested later, wins.
std::span<const EventButton> EventHitButtons(const ZVRValue& layout) {
    static constexpr EventButton kOne[] = {{5, 223, 506, 274}};
    static constexpr EventButton kTwo[] = {{5, 223, 254, 274}, {257, 223, 506, 274}};
    static constexpr EventButton kThree[] = {{5, 223, 170, 274}, {173, 223, 338, 274}, {341, 223, 506, 274}};
    static constexpr EventButton kFour[] = {
        {5, 223, 254, 274}, {257, 223, 506, 274}, {5, 249, 254, 300}, {257, 249, 506, 300}};
    if (layout == 1) return kOne;
    if (layout == 2 || layout == 5) return kTwo;
    if (layout == 3 || layout == 7) return kThree;
    if (layout == 8 || layout == 9) return kFour;
    return {};
}

//> function event_canpress() {
//>     canpress = (global.warstwa == 1);
//> }
ZVRValue& vql_Script_event_canpress(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(canpress) = GVAR(warstwa) == 1;
    return result;
}

//> function event_choice() {
//>     gamepad_click();
//>     switch (event_choices) {
//>         case 1: if (check_mousehover(5, 223, 506, 274)) { button_pressed = 1; alarm[1] = 1; } break;
//>         case 2: case 5: <buttons 1 and 2 of the two side by side> break;
//>         case 3: case 7: <buttons 1 to 3 of the three side by side> break;
//>         case 8: case 9: <buttons 1 to 4 of the two rows> break;
//>     }
//> }
ZVRValue& vql_Script_event_choice(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(gamepad_click);
    int32_t number = 0;
    for (const EventButton& button : EventHitButtons(VAR(event_choices))) {
        ++number;
        if (ZVBool(CALL(check_mousehover, button.x1, button.y1, button.x2, button.y2))) {
            VAR(button_pressed) = number;
            ZVAlarm(self, 1) = 1;
        }
    }
    return result;
}

// The custom events' hit-test: the buttons of layouts 1 to 3, each counted only while its option's
// flag allows it; a press on a locked button is a press beside the buttons.
//> function event_choice_ext() {
//>     gamepad_click();
//>     switch (event_choices) {
//>         case <layout>: if (check_mousehover(<button i>) && allow<i>) { button_pressed = i; alarm[1] = 1; }  // each button of layouts 1 to 3
//>     }
//> }
ZVRValue& vql_Script_event_choice_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(gamepad_click);
    static SZVVar* const kAllowed[] = {&g_VAR_allowA, &g_VAR_allowB, &g_VAR_allowC};
    const ZVRValue layout = VAR(event_choices);
    if (!(layout == 1 || layout == 2 || layout == 3)) return result;
    int32_t number = 0;
    for (const EventButton& button : EventHitButtons(layout)) {
        ++number;
        if (ZVBool(CALL(check_mousehover, button.x1, button.y1, button.x2, button.y2)) &&
            ZVBool(ZVVar(self, *kAllowed[number - 1]))) {
            VAR(button_pressed) = number;
            ZVAlarm(self, 1) = 1;
        }
    }
    return result;
}

//> function event_generic() {
ZVRValue& vql_Script_event_generic(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     var label = event[1][0];
    const ZVRValue label = VAR(event)[1][0];
    //>     if (label == _transl.evt_resolve[1]) { draw_card(0); newcard_spell(); }
    if (label == ContinueLabel(kSpellLabel)) {
        CALL(draw_card, 0);
        CALL(newcard_spell);
    }
    //>     if (label == _transl.evt_resolve[0]) draw_card(0);
    if (label == ContinueLabel(kResolveLabel)) CALL(draw_card, 0);
    //>     if (label == _transl.evt_resolve[4]) draw_card_otherworld();
    if (label == ContinueLabel(kOtherworldLabel)) CALL(draw_card_otherworld);
    //>     if (label == _transl.evt_climb[0]) draw_card(0);
    if (label == ZVAt(game_objects::_transl, g_VAR_evt_climb)[0]) CALL(draw_card, 0);
    //>     if (global.debug_events == 1) instance_destroy();
    // Nothing in the game sets the developer flag, so a continue press finds it only when a
    // developer has made it.
    if (ZVBool(FUNC(variable_global_exists, L_debug_events)) && GVAR(debug_events) == 1)
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    //>     o_newgod.char_outfit = true;
    ZVAt(game_objects::o_newgod, g_VAR_char_outfit) = true;
    //> }
    return result;
}
